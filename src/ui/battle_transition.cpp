#include "ui/battle_transition.h"

#include <cmath>

#include "platform/numbers.h"

namespace tileeng {

void ForEachWipeLine(const std::function<void(float x, float y)>& line) {
  // Single precision throughout, as the wipe's pattern depends on it: 18,104 lines.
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

void BattleTransition(Display& display, float colour) {
  const int index = RoundToInteger(colour);
  ForEachWipeLine([&](float x, float y) { display.DrawLine(159, 119, x, y, index); });
  display.FillBox(0, 0, 319, 199, index);
}

}  // namespace tileeng
