// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/timer.h"

#include <gtest/gtest.h>

#include "platform/runtime_error.h"
#include "support/fake_machine.h"

namespace tileeng {
namespace {

using testing::FakeMachine;

// Checks the clock that runs in steps of 54.9 ms ticks on top of the time of day at which it was
// created. A fake machine supplies that time and is advanced by hand, so results are exact. Times
// are 64-bit microseconds, since 24 * kHour is 86,400,000,000.
constexpr Micros kHour = 3600LL * 1000000;

TEST(Timer, StartsAtTheTimeOfDayAndMovesInTickSteps) {
  Hardware hardware;
  FakeMachine machine(hardware, 12 * kHour + 340000);  // 12:00:00.34
  Timer timer(machine);
  EXPECT_EQ(timer.TicksSinceStart(), 0);
  EXPECT_EQ(timer.HundredthsSinceMidnight(), 12 * 360000 + 34);
  EXPECT_EQ(timer.ReadTimer(), 43200.34f);

  machine.Advance(54925);  // just before the first tick
  EXPECT_EQ(timer.TicksSinceStart(), 0);
  EXPECT_EQ(timer.ReadTimer(), 43200.34f);
  machine.Advance(1);  // 54,926 us: the first tick (54,925.4 us)
  EXPECT_EQ(timer.TicksSinceStart(), 1);
  EXPECT_EQ(timer.HundredthsSinceMidnight(), 12 * 360000 + 39);  // 0.34 s + 54.9 ms, truncated

  machine.Advance(1000000 - 54926);  // one second: 18 ticks = 988.66 ms
  EXPECT_EQ(timer.TicksSinceStart(), 18);
  // 0.34 s + 0.98866 s = 1.32866 s, cut to 132 hundredths.
  EXPECT_EQ(timer.HundredthsSinceMidnight(), 12 * 360000 + 34 + 98);
}

TEST(Timer, WrapsAtMidnight) {
  Hardware hardware;
  FakeMachine machine(hardware, 24 * kHour - 20000);  // 23:59:59.98
  Timer timer(machine);
  EXPECT_EQ(timer.ReadTimer(), 86399.98f);
  // 60 ms holds one whole tick, so the clock shows 0.0349 s past midnight, cut to 3 hundredths;
  // the real time would give 4.
  machine.Advance(60000);
  EXPECT_EQ(timer.HundredthsSinceMidnight(), 3);  // 23:59:59.98 + 54.9 ms
  EXPECT_EQ(timer.ReadTimer(), 0.03f);
}

TEST(Timer, ReadTimerRoundsTheExtendedQuotientToSingle) {
  struct {
    Micros timeOfDay;
    float seconds;
  } const cases[] = {
      {0, 0.0f},
      {10000, 0.01f},
      {kHour + 61 * 1000000 + 990000, 3661.99f},
      {23 * kHour + 59 * 60 * 1000000LL + 59 * 1000000LL + 990000, 86399.99f},
  };
  // The comparison is exact, so the result must be the very float nearest to the decimal value.
  for (const auto& c : cases) {
    Hardware hardware;
    FakeMachine machine(hardware, c.timeOfDay);
    EXPECT_EQ(Timer(machine).ReadTimer(), c.seconds) << c.timeOfDay;
  }
}

}  // namespace
}  // namespace tileeng
