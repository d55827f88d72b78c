// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The battle wipe: radial lines from below the centre whose far ends spiral outwards, then a
// box over the whole screen. The lines take the time they took on a PC of the game's day
// (Display::SetDrawingPace).
#include <cmath>

#include "platform/display.h"

namespace tileeng {

// Calls `line(x, y)` with the far end of every line of the wipe, in order: 18,104 lines.
// Single precision throughout, as the wipe's pattern depends on it.
template <typename Line>
void ForEachWipeLine(Line&& line) {
  float radius = 19.0f;
  float angle = 50.0f;
  do {
    const auto x = static_cast<float>(std::sin(static_cast<double>(angle)) * radius + 159.0);
    const auto y = static_cast<float>(std::cos(static_cast<double>(angle)) * radius + 99.0);
    line(x, y);
    angle += 0.5f;
    radius += 0.01f;
  } while (radius < 200.0f);
}

// Draws the wipe and the final box in `colour` rounded to the nearest integer.
void BattleTransition(Display& display, float colour);

}  // namespace tileeng
