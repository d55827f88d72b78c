#pragma once
// The converters between the game's files and files that drawing programs edit. Each throws
// ToolError "FILE: reason" and writes its output only when it is complete.
#include <filesystem>

#include "tools/palette_source.h"

namespace tileeng::datatool {

// A palette from zk.pal, or from palette.txt when the name ends in ".txt".
DacPalette ReadAnyPalette(const std::filesystem::path& file);

void ImageToPng(const std::filesystem::path& image, const std::filesystem::path& png,
                const std::filesystem::path& palette);
void PngToImage(const std::filesystem::path& png, const std::filesystem::path& image);
void PictureToPng(const std::filesystem::path& picture, const std::filesystem::path& png);
void PngToPicture(const std::filesystem::path& png, const std::filesystem::path& picture);
void PaletteToGimp(const std::filesystem::path& palette, const std::filesystem::path& gimp);
void GimpToPalette(const std::filesystem::path& gimp, const std::filesystem::path& palette);

}  // namespace tileeng::datatool
