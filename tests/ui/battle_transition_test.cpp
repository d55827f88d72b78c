// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/battle_transition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/numbers.h"
#include "support/fake_machine.h"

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

class DrawingObserver : public testing::FakeMachine {
 public:
  using FakeMachine::FakeMachine;
  void Service(WaitKind kind, Micros until) override {
    if (kind == WaitKind::Drawing && onDrawing) onDrawing(until);
    FakeMachine::Service(kind, until);
  }
  bool ScreenSeenBy(Micros until) const override {
    askedUntil = until;
    return seen;
  }
  std::function<void(Micros)> onDrawing;
  bool seen = true;
  mutable Micros askedUntil = -1;
};

std::vector<std::pair<float, float>> WipeEnds() {
  std::vector<std::pair<float, float>> ends;
  ForEachWipeLine([&](float x, float y) { ends.emplace_back(x, y); });
  return ends;
}

class BattleTransitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hardware.screen.fill(7);
    reference.screen = hardware.screen;
  }

  Hardware hardware;
  DrawingObserver machine{hardware};
  Display display{hardware, machine};
  Hardware reference;
  testing::FakeMachine referenceMachine{reference};
  Display referenceDisplay{reference, referenceMachine};
};

// Paced, the wipe lets the time of each line pass after drawing it: at every wait the screen
// holds exactly the lines so far, drawn in order by the general line operation, and the whole
// sweep takes about a second.
TEST_F(BattleTransitionTest, PacedEachLineTakesItsTimeAndTheLinesAreTodays) {
  const std::vector<std::pair<float, float>> ends = WipeEnds();
  ASSERT_EQ(ends.size(), 18104u);
  const Micros start = machine.Now();
  size_t drawn = 0;
  Micros lastDue = start;
  machine.onDrawing = [&](Micros until) {
    ASSERT_LT(drawn, ends.size());
    referenceDisplay.DrawLine(159, 119, ends[drawn].first, ends[drawn].second, 0);
    ++drawn;
    ASSERT_EQ(hardware.screen, reference.screen) << "after line " << drawn;
    ASSERT_GE(until, lastDue) << "time runs backwards at line " << drawn;
    lastDue = until;
  };
  BattleTransition(display, 0.0f);
  EXPECT_EQ(drawn, ends.size());
  const Micros took = machine.Now() - start;
  EXPECT_GT(took, 950'000);
  EXPECT_LT(took, 1'050'000);
  // The final box: the visible screen in colour 0, the hidden bytes left alone.
  for (int i = 0; i < kVisibleBytes; ++i) ASSERT_EQ(hardware.screen[i], 0) << "pixel " << i;
  for (int i = kVisibleBytes; i < kScreenMemoryBytes; ++i) ASSERT_EQ(hardware.screen[i], 7) << "hidden byte " << i;
}

// Each line's time is its pixel count at the speed of the period's line operation: counted here
// by drawing each line alone on a clear screen.
TEST_F(BattleTransitionTest, PacedTimeFollowsThePixelsPlotted) {
  const Micros start = machine.Now();
  std::vector<Micros> dues;
  machine.onDrawing = [&](Micros until) { dues.push_back(until - start); };
  BattleTransition(display, 0.0f);
  const std::vector<std::pair<float, float>> ends = WipeEnds();
  ASSERT_EQ(dues.size(), ends.size());
  int64_t pixels = 0;
  for (size_t i = 0; i < ends.size(); ++i) {
    reference.screen.fill(0);
    referenceDisplay.DrawLine(159, 119, ends[i].first, ends[i].second, 1);
    pixels += std::count(reference.screen.begin(), reference.screen.end(), 1);
    // A PC of the game's day: 1.6 million pixels a second.
    ASSERT_EQ(dues[i], pixels * 1'000'000 / 1'600'000) << "line " << i;
  }
  // 18,104 lines in 1.008 s: the first three lines 3, 6 and 15 us in, the middle line 0.339 s.
  ASSERT_EQ(dues.size(), 18104u);
  EXPECT_EQ(dues[0], 3);
  EXPECT_EQ(dues[1], 6);
  EXPECT_EQ(dues[2], 15);
  EXPECT_EQ(dues[9000], 339307);
  EXPECT_EQ(dues.back(), 1008175);
}

TEST_F(BattleTransitionTest, InstantDrawsTheSameWithoutAnyTimePassing) {
  display.SetDrawingPace(DrawingPace::Instant);
  int waits = 0;
  machine.onDrawing = [&](Micros) { ++waits; };
  const Micros start = machine.Now();
  BattleTransition(display, 0.0f);
  EXPECT_EQ(waits, 0);
  EXPECT_EQ(machine.Now(), start);
  for (const auto& [x, y] : WipeEnds()) referenceDisplay.DrawLine(159, 119, x, y, 0);
  referenceDisplay.FillBox(0, 0, 319, 199, 0);
  EXPECT_EQ(hardware.screen, reference.screen);
}

// Where nothing can see the screen until the wipe's end, its lines are left out: the same time
// passes, asked for in one wait, and the box leaves the same screen.
TEST_F(BattleTransitionTest, UnseenLinesOnlyTakeTheirTime) {
  const Micros start = machine.Now();
  int64_t pixels = 0;
  for (const auto& [x, y] : WipeEnds()) pixels += referenceDisplay.DrawLineFromScreenPoint(159, 119, x, y, 0);
  EXPECT_EQ(TheWipeLines().pixels, pixels);
  referenceDisplay.FillBox(0, 0, 319, 199, 0);
  const Micros end = start + pixels * 1'000'000 / kPeriodLinePixelsPerSecond;

  machine.seen = false;
  std::vector<Micros> dues;
  machine.onDrawing = [&](Micros until) { dues.push_back(until); };
  const uint64_t changesBefore = hardware.pictureChanges;
  BattleTransition(display, 0.0f);
  EXPECT_EQ(machine.askedUntil, end);
  EXPECT_EQ(dues, std::vector<Micros>{end});
  EXPECT_EQ(machine.Now(), end);
  EXPECT_EQ(hardware.screen, reference.screen);
  EXPECT_EQ(hardware.pictureChanges, changesBefore + 1) << "only the box";
}

}  // namespace
}  // namespace tileeng
