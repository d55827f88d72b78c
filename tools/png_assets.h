// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game's images and pictures as indexed PNGs: a PNG index is a palette index, and the PNG
// palette holds the colours scaled to 8 bits.
#include <filesystem>

#include "platform/png_file.h"
#include "tools/asset_files.h"

namespace tileeng::datatool {

// Reads an indexed or RGB PNG; throws ToolError "FILE: reason" when it cannot.
PngImage ReadPngFile(const std::filesystem::path& file);
// Reads a PNG of any kind and throws ToolError "FILE: reason" when it cannot be read or is not
// `width` x `height`.
PngImage ReadPngOfSize(const std::filesystem::path& file, int width, int height);
// Encodes and writes (replacing `file` only when complete); throws ToolError.
void WritePngFile(const std::filesystem::path& file, const PngImage& image);

PngImage IndexedPng(int width, int height, std::span<const uint8_t> pixels, const DacPalette& palette);
// The PNG palette scaled to DAC values; entries the PNG does not have are black.
DacPalette DacPaletteOf(const PngImage& image);

// An indexed, opaque 320 x 200 PNG as a picture with its own palette.
PictureFile PictureFromPng(const std::filesystem::path& file);

}  // namespace tileeng::datatool
