#pragma once
// The battle wipe: radial lines from below the centre whose far ends spiral outwards, then a
// box over the whole screen.
#include <functional>

#include "platform/display.h"

namespace tileeng {

// Calls `line` with the far end of every line of the wipe, in order (single precision).
void ForEachWipeLine(const std::function<void(float x, float y)>& line);
// Draws the wipe and the final box in `colour` rounded to the nearest integer.
void BattleTransition(Display& display, float colour);

}  // namespace tileeng
