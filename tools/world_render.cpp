// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/world_render.h"

#include "core/tile_table.h"
#include "tools/file_bytes.h"
#include "tools/game_files.h"
#include "tools/map_file.h"
#include "tools/map_rules.h"
#include "tools/png_assets.h"

namespace tileeng::datatool {

namespace {

// The hero as a new game shows it: facing left, walk frame 1.
constexpr int16_t kStartFacing = 4;
constexpr int16_t kStartWalkFrame = 1;
// The hero is drawn one pixel row above its cell.
constexpr int kHeroRaise = 1;

// One byte a pixel, stored row by row. `pixels` must hold width * height bytes before the first
// Put, which checks positions against width and height only.
struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  template <typename Combine>
  void Put(int left, int top, const TilePixels& image, Combine combine) {
    for (int y = 0; y < kTileSize; ++y) {
      for (int x = 0; x < kTileSize; ++x) {
        const int px = left + x;
        const int py = top + y;
        // Clips pixel by pixel, so an image may hang over an edge: with top = -1 its row 0 is
        // dropped and its row 1 lands on canvas row 0.
        if (px < 0 || py < 0 || px >= width || py >= height) continue;
        uint8_t& pixel = pixels[static_cast<size_t>(py) * width + px];
        pixel = combine(pixel, image[y * kTileSize + x]);
      }
    }
  }
};

}  // namespace

WorldAssets LoadWorldAssets(const std::filesystem::path& gameDirectory) {
  WorldAssets assets;
  const std::filesystem::path mapFile = gameDirectory / kMapFile;
  assets.map = ParseMapFile(mapFile, ReadFileBytes(mapFile));
  for (int slot = 0; slot < kImageSlotCount; ++slot) {
    const std::filesystem::path file = gameDirectory / ImagePath(slot);
    assets.images[slot] = ParseImageFile(file, ReadFileBytes(file, kMaxAssetFileBytes)).pixels;
  }
  const std::filesystem::path paletteFile = gameDirectory / kPaletteFile;
  assets.palette = ParsePaletteFile(paletteFile, ReadFileBytes(paletteFile, kMaxAssetFileBytes)).palette;
  return assets;
}

PngImage RenderWorld(const WorldAssets& assets, bool wholeGrid) {
  const int firstColumn = wholeGrid ? kMapFirstIndex : 1;
  const int firstRow = wholeGrid ? kMapFirstIndex : 1;
  const int lastColumn = wholeGrid ? kMapLastIndex : assets.map.columns;
  const int lastRow = wholeGrid ? kMapLastIndex : assets.map.rows;
  Canvas canvas;
  // Both ends are drawn, hence the + 1: columns -11 to 100 are 112 cells, or 1792 pixels, and
  // column -11 starts at pixel 0.
  canvas.width = (lastColumn - firstColumn + 1) * kTileSize;
  canvas.height = (lastRow - firstRow + 1) * kTileSize;
  // Cells without a tile slot are never drawn, so they keep this index 0.
  canvas.pixels.assign(static_cast<size_t>(canvas.width) * canvas.height, 0);
  auto copy = [](uint8_t, uint8_t image) { return image; };
  for (int column = firstColumn; column <= lastColumn; ++column) {
    for (int row = firstRow; row <= lastRow; ++row) {
      std::optional<int> slot = TileSlotForCode(assets.map.cells.TileCode(column, row));
      if (slot)
        canvas.Put((column - firstColumn) * kTileSize, (row - firstRow) * kTileSize, assets.images[*slot], copy);
    }
  }
  // The hero comes after all tiles because its two steps combine with the pixels already there; a
  // tile copied later would overwrite it.
  if (std::optional<HeroSlots> hero = HeroSlotsFor(kStartFacing, kStartWalkFrame)) {
    const int left = (kStartColumn - firstColumn) * kTileSize;
    const int top = (kStartRow - firstRow) * kTileSize - kHeroRaise;
    // The mask must go first: a 0 in it clears the pixel and 0xFF keeps it. Over a tile pixel 3,
    // mask 0 and sprite 4 give 4; without the mask, 3 | 4 would give 7.
    canvas.Put(left, top, assets.images[hero->mask],
               [](uint8_t screen, uint8_t image) { return static_cast<uint8_t>(screen & image); });
    canvas.Put(left, top, assets.images[hero->sprite],
               [](uint8_t screen, uint8_t image) { return static_cast<uint8_t>(screen | image); });
  }
  return IndexedPng(canvas.width, canvas.height, canvas.pixels, assets.palette);
}

}  // namespace tileeng::datatool
