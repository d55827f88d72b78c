// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The converters between the game's files and files that drawing programs edit. Each throws
// ToolError "FILE: reason" and writes its output only when it is complete.
#include <filesystem>
#include <optional>

#include "tools/palette_match.h"
#include "tools/palette_source.h"

namespace tileeng::datatool {

// A palette from zk.pal, or from palette.txt when the name ends in ".txt".
DacPalette ReadAnyPalette(const std::filesystem::path& file);

void ImageToPng(const std::filesystem::path& image, const std::filesystem::path& png,
                const std::filesystem::path& palette);
// The PNG's colours matched to `palette` (see palette_match.h).
void PngToImage(const std::filesystem::path& png, const std::filesystem::path& image, const DacPalette& palette,
                ColourMatch match);
void PictureToPng(const std::filesystem::path& picture, const std::filesystem::path& png);
// A picture holds its own palette: the PNG's, or `palette` with the PNG's colours matched to it.
void PngToPicture(const std::filesystem::path& png, const std::filesystem::path& picture,
                  const std::optional<DacPalette>& palette, ColourMatch match);
// Each pixel of the PNG `in` as `factor` x `factor` pixels, into `out`. An output wider or
// taller than a PNG is written (kMaxPngDimension) is refused before anything of it is made,
// and one that the memory cannot hold ("not enough memory") as it is made.
void EnlargePngFile(const std::filesystem::path& in, int factor, const std::filesystem::path& out);
// Between the text pixel art of an image and a PNG (see pixel_art_png.h).
void PixelArtToPng(const std::filesystem::path& text, const std::filesystem::path& png, const DacPalette& palette);
void PngToPixelArt(const std::filesystem::path& png, const std::filesystem::path& text, const DacPalette& palette,
                   ColourMatch match);
void PaletteToGimp(const std::filesystem::path& palette, const std::filesystem::path& gimp);
void GimpToPalette(const std::filesystem::path& gimp, const std::filesystem::path& palette);

}  // namespace tileeng::datatool
