// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/battle_transition.h"

#include "platform/numbers.h"

namespace tileeng {

void BattleTransition(Display& display, float colour) {
  const int index = RoundToInteger(colour);
  DrawingTime time = display.StartDrawingTime();
  ForEachWipeLine([&](float x, float y) { time.Plotted(display.DrawLineFromScreenPoint(159, 119, x, y, index)); });
  time.Finish();
  display.FillBox(0, 0, 319, 199, index);
}

}  // namespace tileeng
