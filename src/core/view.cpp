// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/game.h"
#include "core/tile_table.h"

namespace tileeng {

namespace {
constexpr int16_t kHeroScreenX = 160;
}  // namespace

void Game::DrawView() {
  // Each tile code's image, the place past the codes none. With every image whole, no put of the
  // view can fail and each is a plain copy.
  std::array<const uint8_t*, tile_slots::kByCode.size() + 1> tiles{};
  bool whole = true;
  for (std::size_t i = 0; i < tile_slots::kByCode.size(); ++i) {
    const int slot = tile_slots::kByCode[i];
    // Slot -1 is no index into images; the entry stays null, and squares with that code are left
    // undrawn.
    if (slot == tile_slots::kNoImage) continue;
    // A single image that is not whole sends every square through DrawTile.
    whole = whole && platform.display.IsWholeTile(images[slot].bytes);
    tiles[i] = images[slot].bytes.data();
  }
  for (int c = 0; c < kViewColumns; ++c) {
    // Null as soon as one of the 12 rows leaves the grid: viewY 90 would need row 101. The cells
    // are then read one by one, those outside as code 0, which draws slot 17.
    const MapCell* column = map.Column(state.viewX + c, state.viewY, kViewRows);
    for (int r = 0; r < kViewRows; ++r) {
      const auto x = static_cast<int16_t>(kTileSize * c);
      const auto y = static_cast<int16_t>(kTileSize * r);
      const int16_t code = column ? column[r].tileCode : map.TileCode(state.viewX + c, state.viewY + r);
      if (!whole) {
        DrawTile(x, y, code);
      } else if (const uint8_t* tile = tiles[TileCodeIndex(code)]) {
        platform.display.PutWholeTile(x, y, tile);
      }
    }
  }
  DrawPlayer();
}

void Game::DrawTile(int16_t x, int16_t y, int16_t code) {
  if (auto slot = TileSlotForCode(code)) platform.display.PutImage(x, y, images[*slot].bytes, BlitAction::Copy);
}

void Game::DrawPlayer() {
  auto hero = HeroSlotsFor(state.facing, state.walkFrame);
  if (!hero) return;
  // The mask must go first: And keeps the background where its bits are 1 and clears the rest,
  // which Or then fills from the sprite. Facing 4 with walk frame 1 takes slots 39 and 31.
  platform.display.PutImage(kHeroScreenX, state.playerScreenY, images[hero->mask].bytes, BlitAction::And);
  platform.display.PutImage(kHeroScreenX, state.playerScreenY, images[hero->sprite].bytes, BlitAction::Or);
}

}  // namespace tileeng
