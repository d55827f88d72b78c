// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The battle wipe: radial lines from below the centre whose far ends spiral outwards, then a
// box over the whole screen. The lines take the time they took on a PC of the game's day
// (Display::SetDrawingPace).
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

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

// The far ends of ForEachWipeLine in order, and the pixels the lines to them from (159, 119)
// plot in all: the same for every wipe, so worked out once for the program.
struct WipeLines {
  std::vector<std::pair<float, float>> ends;
  int64_t pixels = 0;
};
const WipeLines& TheWipeLines();

// Draws the wipe and the final box in `colour` rounded to the nearest integer. Where nothing can
// look at the screen before the box covers the lines (drawn at once, or a script that takes no
// picture meanwhile), only their time passes: the box leaves the same screen.
void BattleTransition(Display& display, float colour);

// The wipe with every line drawn, seen or not, and the box.
void DrawEveryWipeLine(Display& display, float colour);

}  // namespace tileeng
