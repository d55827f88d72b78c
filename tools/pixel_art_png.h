// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Images between the text pixel art of data/images/<name>.txt and PNGs, which drawing programs
// edit. The PNG is indexed in the game's colours, clear pixels transparent, and keeps the text
// it came from, so that the text comes back byte for byte with only the changed pixels redrawn.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/png_file.h"
#include "tools/image_source.h"
#include "tools/palette_match.h"
#include "tools/palette_source.h"

namespace tileeng::datatool {

// A 16 x 16 PNG of any kind as an image: its colours matched to `palette`. Where `heroPicture`,
// a transparent pixel (alpha 0) is clear; any other pixel that is not opaque is refused.
// `offerNearest` as for MatchColours.
ImageSource ImageFromPng(const std::filesystem::path& file, const PngImage& png, const DacPalette& palette,
                         ColourMatch match, bool heroPicture, bool offerNearest = true);

// The PNG of a pixel art source `text` (read from `file`): indexed, its palette `palette`, clear
// pixels on an index the picture does not draw with, made transparent.
PngImage PixelArtPng(const std::filesystem::path& file, std::string_view text, const DacPalette& palette);

// The pixel art of a PNG: the text it was made from, each row redrawn where its pixels changed
// (new colours added to the legend), or without that text a new legend and rows.
std::string PixelArtText(const std::filesystem::path& file, const PngImage& png, const DacPalette& palette,
                         ColourMatch match);

}  // namespace tileeng::datatool
