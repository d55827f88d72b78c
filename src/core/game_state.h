// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game-wide variables that the screens show and saved games keep.
#include <cstdint>
#include <string>

namespace tileeng {

// The directions the hero faces, as the state and saved games hold them.
inline constexpr int16_t kFacingUp = 1;
inline constexpr int16_t kFacingDown = 2;
inline constexpr int16_t kFacingRight = 3;
inline constexpr int16_t kFacingLeft = 4;

// The game-wide variables. Numbers are 16-bit signed; flags hold -1 for true and 0 for false.
struct GameState {
  int16_t hp = 0;
  int16_t mp = 0;
  int16_t novecks = 0;
  std::string weaponName;
  std::string armorName;
  int16_t experience = 0;
  int16_t viewX = 0;
  int16_t viewY = 0;
  int16_t facing = 0;  // kFacingUp .. kFacingLeft
  int16_t walkFrame = 0;
  int16_t playerScreenY = 0;
  int16_t redrawPending = 0;

  friend bool operator==(const GameState&, const GameState&) = default;
};

}  // namespace tileeng
