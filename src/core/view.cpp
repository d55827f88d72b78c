// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/game.h"
#include "core/tile_table.h"

namespace tileeng {

namespace {
constexpr int16_t kHeroScreenX = 160;
}  // namespace

void Game::DrawView() {
  // With every tile image whole, no put of the view can fail and each is a plain copy.
  bool whole = true;
  for (int slot : tile_slots::kByCode)
    if (slot != tile_slots::kNoImage && !platform.display.IsWholeTile(images[slot].bytes)) whole = false;
  for (int c = 0; c < kViewColumns; ++c) {
    for (int r = 0; r < kViewRows; ++r) {
      const auto x = static_cast<int16_t>(kTileSize * c);
      const auto y = static_cast<int16_t>(kTileSize * r);
      const int16_t code = map.TileCode(state.viewX + c, state.viewY + r);
      if (!whole) {
        DrawTile(x, y, code);
      } else if (auto slot = TileSlotForCode(code)) {
        platform.display.PutWholeTile(x, y, images[*slot].bytes);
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
  platform.display.PutImage(kHeroScreenX, state.playerScreenY, images[hero->mask].bytes, BlitAction::And);
  platform.display.PutImage(kHeroScreenX, state.playerScreenY, images[hero->sprite].bytes, BlitAction::Or);
}

}  // namespace tileeng
