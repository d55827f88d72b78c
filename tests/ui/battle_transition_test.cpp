#include "ui/battle_transition.h"

#include <gtest/gtest.h>

#include "assets/observed_machine.h"
#include "platform/numbers.h"

namespace tileeng {
namespace {

TEST(BattleTransition, DrawsEighteenThousandLinesSpiralingOutwards) {
  int lines = 0;
  float firstX = 0, firstY = 0;
  ForEachWipeLine([&](float x, float y) {
    if (lines++ == 0) firstX = x, firstY = y;
  });
  EXPECT_EQ(lines, 18104);
  EXPECT_EQ(RoundToInteger(firstX), 154);
  EXPECT_EQ(RoundToInteger(firstY), 117);
}

TEST(BattleTransition, EndsWithTheWholeScreenInTheRoundedColour) {
  Hardware hardware;
  testing::FakeMachine machine{hardware};
  Display display{hardware, machine};
  hardware.screen.fill(9);
  BattleTransition(display, 2.5f);  // halves go to the even colour
  for (int i = 0; i < 64000; ++i) ASSERT_EQ(hardware.screen[i], 2) << i;
  EXPECT_EQ(hardware.screen[64000], 9);
}

}  // namespace
}  // namespace tileeng
