// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/icon_picture.h"

#include <algorithm>
#include <string>

#include "assets/loaders.h"
#include "core/tile_table.h"
#include "tools/asset_files.h"
#include "tools/file_bytes.h"
#include "tools/game_files.h"
#include "tools/png_assets.h"
#include "tools/tool_error.h"

namespace tileeng::datatool {

namespace {

// Draws one hero pose over a grass tile from a game directory's own images and palette, then
// enlarges the tile to the size asked for. RenterIcon's steps run from reading the images to
// combining them as palette indices; colours come in only when the indexed picture is made.
// Enlarge works on any indexed or RGB picture.
constexpr int16_t kFacingDown = 2;
constexpr int16_t kFirstWalkFrame = 1;
constexpr std::string_view kGrassImage = "grass1.mdt";

TilePixels LoadImage(const std::filesystem::path& gameDirectory, int slot) {
  const std::filesystem::path file = gameDirectory / ImagePath(slot);
  return ParseImageFile(file, ReadFileBytes(file, kMaxAssetFileBytes)).pixels;
}

// The name must be in the table: for an unknown one the result is the table's size, which is no
// slot.
int SlotOf(std::string_view imageName) {
  const auto& names = ImageFileNames();
  return static_cast<int>(std::find(names.begin(), names.end(), imageName) - names.begin());
}

}  // namespace

PngImage RenderIcon(const std::filesystem::path& gameDirectory, int size) {
  // Refused before any file is read. 48 passes as three tiles' width; 40 is no multiple of 16.
  if (size < kTileSize || size > kLargestIconSize || size % kTileSize != 0)
    throw ToolError(HostError{"icon size " + std::to_string(size) + ": must be a multiple of " +
                              std::to_string(kTileSize) + " from " + std::to_string(kTileSize) + " to " +
                              std::to_string(kLargestIconSize)});
  const HeroSlots hero = *HeroSlotsFor(kFacingDown, kFirstWalkFrame);
  TilePixels pixels = LoadImage(gameDirectory, SlotOf(kGrassImage));
  const TilePixels mask = LoadImage(gameDirectory, hero.mask);
  const TilePixels sprite = LoadImage(gameDirectory, hero.sprite);
  // A mask byte of 255 keeps the grass index and 0 clears it for the sprite's. The sprite has to
  // be 0 where the mask is 255, or its bits would mix with the grass.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((pixels[i] & mask[i]) | sprite[i]);

  const std::filesystem::path paletteFile = gameDirectory / kPaletteFile;
  const DacPalette palette = ParsePaletteFile(paletteFile, ReadFileBytes(paletteFile, kMaxAssetFileBytes)).palette;
  return Enlarge(IndexedPng(kTileSize, kTileSize, pixels, palette), size / kTileSize);
}

PngImage Enlarge(const PngImage& image, int factor) {
  const size_t bytesPerPixel = image.indexed ? 1 : 3;
  // Copying the whole image first carries over the palette and the indexed flag; size and pixels
  // are then replaced.
  PngImage large = image;
  large.width = image.width * factor;
  large.height = image.height * factor;
  large.pixels.resize(static_cast<size_t>(large.width) * large.height * bytesPerPixel);
  auto out = large.pixels.begin();
  for (int y = 0; y < large.height; ++y) {
    // Integer division repeats each source row `factor` times: with factor 3, rows 0 to 2 come
    // from source row 0 and row 3 from row 1. Columns work the same way.
    const auto row = image.pixels.begin() + static_cast<ptrdiff_t>((y / factor) * image.width * bytesPerPixel);
    for (int x = 0; x < large.width; ++x) {
      const auto pixel = row + static_cast<ptrdiff_t>((x / factor) * bytesPerPixel);
      out = std::copy(pixel, pixel + static_cast<ptrdiff_t>(bytesPerPixel), out);
    }
  }
  return large;
}

}  // namespace tileeng::datatool
