// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A PNG's pixels as indices of a given palette, matched by colour: a drawing program may write
// the same colours in another order, keep only those it uses, or save the image as grey or RGB.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/png_file.h"
#include "tools/palette_source.h"

namespace tileeng::datatool {

enum class ColourMatch { Exact, Nearest };

// Each pixel's index into `palette` (DAC values, shown widened to 8 bits): for an indexed PNG
// its own index when that entry has the pixel's colour, else the lowest index of that colour. Without such an
// entry, Exact refuses with a ToolError naming `file`, the first such pixel and its colour;
// Nearest takes the entry of the least squared distance (the lowest of equals).
// `offerNearest` adds to that message that --nearest would take the nearest colour.
std::vector<uint8_t> MatchColours(const std::filesystem::path& file, const PngImage& image, const DacPalette& palette,
                                  ColourMatch match, bool offerNearest = true);

// Refuses, with a ToolError naming `file`, the first pixel that is not fully opaque and `why`.
void RequireOpaque(const std::filesystem::path& file, const PngImage& image, const char* why);

}  // namespace tileeng::datatool
