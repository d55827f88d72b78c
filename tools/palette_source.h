// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// data/palette.txt: one colour a line, "INDEX R G B" (6-bit DAC values), every index 0 to 255
// once; "#" starts a comment.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace tileeng::datatool {

// 256 colours, red, green, blue each, DAC values 0 to 63.
using DacPalette = std::array<uint8_t, 768>;

// Throws ToolError "FILE:LINE: reason".
DacPalette ParsePaletteSource(const std::filesystem::path& file, std::string_view text);
DacPalette ReadPaletteSource(const std::filesystem::path& file);

}  // namespace tileeng::datatool
