// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/game.h"
#include "core/tile_table.h"

namespace tileeng {

namespace {
constexpr int16_t kHeroScreenX = 160;
}  // namespace

void Game::DrawView() {
  for (int c = 0; c < kViewColumns; ++c)
    for (int r = 0; r < kViewRows; ++r)
      DrawTile(static_cast<int16_t>(kTileSize * c), static_cast<int16_t>(kTileSize * r),
               map.TileCode(state.viewX + c, state.viewY + r));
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
