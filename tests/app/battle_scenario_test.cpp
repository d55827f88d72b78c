// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "app/options.h"
#include "support/scenario_support.h"

namespace tileeng {
namespace {

// At noon the first roll is 9; at 12:00:00.35 it is 15, the one that starts a battle.
TEST(BattleScenario, TheClockDecidesTheFirstRollAndEnterLeavesTheBattle) {
  testing::TempDir dir;
  const auto game = dir.path() / "game";
  testing::MakeGameDirectory(game, testing::GrassMap());
  const auto battle = dir.path() / "battle.bin", after = dir.path() / "after.bin";
  const std::string script = "key Right\nwait 3000\ndump " + battle.string() + "\nkey Enter\nwait 5000\nstate\ndump " +
                             after.string() + "\n";

  auto run = testing::RunScript(game, dir.path() / "s.txt", script, ParseClock("12:00:00.35"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, testing::ExpectedState(28, 30, 3, 2));

  std::vector<uint8_t> during = testing::ReadFileBytes(battle);
  ASSERT_EQ(during.size(), 66304u);
  EXPECT_EQ(during[100 * 320 + 200], 1 + 100) << "the battle picture";
  for (int i = 0; i < 768; ++i) ASSERT_EQ(during[65536 + i], (i * 7) % 64) << "its palette, component " << i;

  std::vector<uint8_t> world = testing::ReadFileBytes(after);
  ASSERT_EQ(world.size(), 66304u);
  EXPECT_EQ(world[101 * 320 + 166], testing::FixtureSlotColour(38)) << "hero facing right, frame 2";
  EXPECT_EQ(world[65536 + 3 * 200], 200 % 64) << "the palette file's colours are back";

  auto calm = testing::RunScript(game, dir.path() / "s.txt", script, ParseClock("12:00:00.00"));
  ASSERT_EQ(calm.status, 0) << calm.err;
  std::vector<uint8_t> noBattle = testing::ReadFileBytes(battle);
  EXPECT_EQ(noBattle[100 * 320 + 200], testing::FixtureSlotColour(0)) << "still the grass";
}

// The wipe takes about a second of virtual time, so a dump half-way through shows the sweep
// half drawn: colour 0 around the lines' start below the middle, the battle picture still in the
// corners, its palette still set. With --wipe instant the world is back by then.
TEST(BattleScenario, ADumpHalfWayThroughTheWipeShowsTheSweep) {
  testing::TempDir dir;
  const auto game = dir.path() / "game";
  testing::MakeGameDirectory(game, testing::GrassMap());
  const auto mid = dir.path() / "mid.bin";
  const std::string script = "key Right\nwait 3000\nkey Enter\nwait 500\ndump " + mid.string() + "\n";
  const auto battlePixel = [](const std::vector<uint8_t>& dump, int x, int y) {
    return dump[size_t(y) * 320 + size_t(x)] == 1 + y;
  };

  auto paced = testing::RunScript(game, dir.path() / "s.txt", script, ParseClock("12:00:00.35"));
  ASSERT_EQ(paced.status, 0) << paced.err;
  std::vector<uint8_t> sweep = testing::ReadFileBytes(mid);
  ASSERT_EQ(sweep.size(), 66304u);
  int wiped = 0;
  for (int y = 100; y < 140; ++y)
    for (int x = 140; x < 180; ++x) wiped += sweep[size_t(y) * 320 + size_t(x)] == 0;
  EXPECT_GT(wiped, 40 * 40 * 9 / 10) << "round the lines' start";
  for (auto [x, y] : {std::pair{0, 0}, std::pair{319, 0}, std::pair{0, 199}, std::pair{319, 199}})
    EXPECT_TRUE(battlePixel(sweep, x, y)) << "corner " << x << "," << y;
  EXPECT_EQ(sweep[65536 + 3 * 200], (3 * 200 * 7) % 64) << "the battle picture's palette";

  auto instant = testing::RunScript(game, dir.path() / "s.txt", script, ParseClock("12:00:00.35"), true);
  ASSERT_EQ(instant.status, 0) << instant.err;
  std::vector<uint8_t> world = testing::ReadFileBytes(mid);
  EXPECT_EQ(world[101 * 320 + 166], testing::FixtureSlotColour(38)) << "the world again";
  EXPECT_EQ(world[65536 + 3 * 200], 200 % 64) << "the palette file's colours";
}

}  // namespace
}  // namespace tileeng
