// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/tile_table.h"

#include <array>

#include "core/game_state.h"

namespace tileeng {

namespace {

// By facing 1 to 4: walk frame 1, then the other frame.
constexpr std::array<std::array<HeroSlots, 2>, 4> kHeroSlots = {{
    {{{40, 32}, {44, 36}}},  // up
    {{{41, 33}, {45, 37}}},  // down
    {{{42, 34}, {46, 38}}},  // right
    {{{39, 31}, {43, 35}}},  // left
}};

}  // namespace

bool CodeCanBeEntered(int16_t code) { return code > 0; }

std::optional<HeroSlots> HeroSlotsFor(int16_t facing, int16_t walkFrame) {
  if (facing < kFacingUp || facing > kFacingLeft) return std::nullopt;
  return kHeroSlots[facing - kFacingUp][walkFrame == 1 ? 0 : 1];
}

}  // namespace tileeng
