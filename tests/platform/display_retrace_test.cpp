// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/runtime_error.h"
#include "support/fake_machine.h"

namespace tileeng {
namespace {

class RetraceTest : public ::testing::Test {
 protected:
  void AdvanceTo(Micros t) { machine.Advance(t - machine.Now()); }

  Hardware hardware;
  testing::FakeMachine machine{hardware};
  Display display{hardware, machine};
};

TEST_F(RetraceTest, BitFollowsTheRefreshAndTimeStopsAtItsNextChange) {
  struct Case {
    Micros at;
    uint8_t bit;
    Micros after;  // the time once the read has returned
  };
  // A refresh every 14,268 us (70.086 Hz), the first 1,430 us of it the retrace.
  const Case cases[] = {
      {0, 8, 1000}, {1429, 8, 1430}, {1430, 0, 2430}, {14267, 0, 14268}, {14268, 8, 15268}, {72040, 8, 72770},
  };
  for (const Case& c : cases) {
    AdvanceTo(c.at);
    EXPECT_EQ(display.ReadInputStatus(), c.bit) << c.at;
    EXPECT_EQ(machine.Now(), c.after) << c.at;
    EXPECT_EQ(machine.lastKind, WaitKind::Retrace);
  }
}

TEST_F(RetraceTest, WaitForRetraceEndsExactlyAtTheEndOfARetrace) {
  machine.endAt = 10 * kRefreshPeriod;  // a wait that never ends fails instead of hanging
  AdvanceTo(5000);                      // between two retraces

  while (!(display.ReadInputStatus() & 8)) {
  }
  // The read that saw the bit come on was made as it came on.
  EXPECT_GT(machine.Now(), 14268);
  EXPECT_LE(machine.Now(), 15268);

  Micros readAt = 0;
  do {
    readAt = machine.Now();
  } while (display.ReadInputStatus() & 8);
  EXPECT_EQ(readAt, 15698);
}

TEST_F(RetraceTest, WaitLoopStartedInsideARetraceWaitsForItsEnd) {
  machine.endAt = 10 * kRefreshPeriod;
  AdvanceTo(3 * kRefreshPeriod + 10);
  while (!(display.ReadInputStatus() & 8)) {
  }
  Micros readAt = 0;
  do {
    readAt = machine.Now();
  } while (display.ReadInputStatus() & 8);
  EXPECT_EQ(readAt, 44234);
}

}  // namespace
}  // namespace tileeng
