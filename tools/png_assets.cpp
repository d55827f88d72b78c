// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/png_assets.h"

#include <algorithm>
#include <string>

#include "tools/colour_scale.h"
#include "tools/file_bytes.h"
#include "tools/palette_match.h"
#include "tools/tool_error.h"

namespace tileeng::datatool {

namespace {
// Converts between PNG files and the game's palette-indexed pictures, scaling the palette between
// DAC and 8-bit values on the way. Reading narrows step by step: a size-limited file is decoded,
// its dimensions are checked, and a picture must then also be indexed and opaque before pixels and
// palette are copied. A refusal is thrown, so callers get a complete image or none. The limit
// below is 16 x 1048576 = 16777216 bytes.
constexpr uintmax_t kMaxPngBytes = 16u << 20;
}  // namespace

PngImage ReadPngFile(const std::filesystem::path& file) {
  return Unwrap(DecodePng(ReadFileBytes(file, kMaxPngBytes), file.string()));
}

PngImage ReadPngOfSize(const std::filesystem::path& file, int width, int height) {
  PngImage image = ReadPngFile(file);
  if (image.width != width || image.height != height)
    FailIn(file, "the image is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                     ", it must be " + std::to_string(width) + " x " + std::to_string(height));
  return image;
}

void WritePngFile(const std::filesystem::path& file, const PngImage& image) {
  WriteFileReplacing(file, Unwrap(EncodePng(image, file.string())));
}

PngImage IndexedPng(int width, int height, std::span<const uint8_t> pixels, const DacPalette& palette) {
  PngImage image;
  image.width = width;
  image.height = height;
  image.indexed = true;
  image.pixels.assign(pixels.begin(), pixels.end());
  // std::transform writes into elements that already exist, so the palette needs its full size
  // first.
  image.palette.resize(palette.size());
  std::transform(palette.begin(), palette.end(), image.palette.begin(), DacTo8Bit);
  return image;
}

DacPalette DacPaletteOf(const PngImage& image) {
  // Starts as all zeros, so with a PNG of 16 colours the entries from 16 up stay black.
  DacPalette palette{};
  const size_t count = std::min(image.palette.size(), palette.size());
  std::transform(image.palette.begin(), image.palette.begin() + static_cast<std::ptrdiff_t>(count), palette.begin(),
                 EightBitToDac);
  return palette;
}

PictureFile PictureFromPng(const std::filesystem::path& file) {
  // The pixel copy below has no bound of its own and relies on this check: 320 x 200 = 64000
  // pixels.
  PngImage image = ReadPngOfSize(file, kScreenWidth, kScreenHeight);
  if (!image.indexed)
    FailIn(file,
           "a grey or RGB PNG has no palette to give the picture: save it as an indexed (palette) PNG, or "
           "match its colours to a palette with png2nif --palette");
  RequireOpaque(file, image, "the battle picture has no transparency");
  PictureFile picture;
  std::copy(image.pixels.begin(), image.pixels.end(), picture.pixels.begin());
  picture.palette = DacPaletteOf(image);
  return picture;
}

}  // namespace tileeng::datatool
