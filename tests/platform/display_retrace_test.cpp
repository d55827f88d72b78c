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
  const Case cases[] = {
      {0, 8, 1000},
      {kRetraceActive - 1, 8, kRetraceActive},
      {kRetraceActive, 0, kRetraceActive + 1000},
      {kRefreshPeriod - 1, 0, kRefreshPeriod},
      {kRefreshPeriod, 8, kRefreshPeriod + 1000},
      {5 * kRefreshPeriod + 700, 8, 5 * kRefreshPeriod + kRetraceActive},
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
  EXPECT_GT(machine.Now(), kRefreshPeriod);
  EXPECT_LE(machine.Now(), kRefreshPeriod + 1000);

  Micros readAt = 0;
  do {
    readAt = machine.Now();
  } while (display.ReadInputStatus() & 8);
  EXPECT_EQ(readAt, kRefreshPeriod + kRetraceActive);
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
  EXPECT_EQ(readAt, 3 * kRefreshPeriod + kRetraceActive);
}

}  // namespace
}  // namespace tileeng
