// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The battle backdrop that a build uses when the data holds no drawn one: a dusk scene with
// mountains, a forest edge and a field, and a horned beast looming on the right. Drawn by
// program, the same on every call.
#include <array>
#include <cstdint>

namespace tileeng::datatool {

// The colours the battle screen draws its panels and their text in, while the picture's own
// palette is shown: the text background, the text, the panel bevels dark, middle and light.
inline constexpr std::array<int, 5> kPanelColours = {0, 15, 25, 27, 29};

struct BattlePicture {
  std::array<uint8_t, 64000> pixels;  // 200 rows of 320 palette indices, top row first
  std::array<uint8_t, 768> palette;   // red, green, blue of colours 0 to 255, 6-bit values
};

// Colours 0 (black), 15 (white) and 25, 27, 29 (the panel greys) match the game palette, so
// the battle panels and their text look the same as everywhere else (kPanelColours).
BattlePicture GenerateBattlePicture();

}  // namespace tileeng::datatool
