// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_fixture.h"

namespace tileeng {
namespace {

using namespace tileeng::testing;
constexpr Micros kNoon = 12LL * 3600 * 1000000;

// 12:00:00.35 is the first time of day after noon, in whole hundredths, at which a step
// rolls 15.
constexpr Micros kClockRolling15 = kNoon + 350000;

class EncounterTest : public CoreTest {
 protected:
  EncounterTest() {
    hooks.battleScreen = [this](Game&) { ++battles; };
  }
  int battles = 0;
};

TEST_F(EncounterTest, NoonRollsNineAndNothingHappens) {
  Build(GrassMap());
  const auto screen = hardware.screen;
  const auto dac = hardware.dac.rgb;
  CheckEncounter(*game);
  EXPECT_EQ(platform->random.value(), 0x8CEFC3u);  // reseeded from 43,200.0, then one draw: 9
  EXPECT_TRUE(hardware.screen == screen);
  EXPECT_EQ(hardware.dac.rgb, dac);
  EXPECT_EQ(machine->Now(), 0);
  EXPECT_EQ(battles, 0);
}

TEST_F(EncounterTest, TheClockDecidesTheRoll) {
  struct Case {
    Micros clock;
    int battles;
  };
  // Hundredths around the first roll of 15 after noon: the roll reads the timer, whose tick
  // (about 55 ms) holds 12:00:00.35 to .37.
  const Case cases[] = {
      {kNoon, 0}, {kNoon + 340000, 0}, {kClockRolling15, 1}, {kNoon + 370000, 1}, {kNoon + 380000, 0}};
  for (const Case& c : cases) {
    Build(GrassMap(), c.clock);
    battles = 0;
    CheckEncounter(*game);
    EXPECT_EQ(battles, c.battles) << c.clock;
  }
}

}  // namespace
}  // namespace tileeng
