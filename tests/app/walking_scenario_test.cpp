// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "support/scenario_support.h"

namespace tileeng {
namespace {

using testing::ExpectedState;
using testing::RunScript;

// Plays short key scripts on a small generated game and compares the printed state lines, dumps
// and screenshots with known values. Each test first builds the game with MakeGame, then passes
// RunScript a script that presses keys, waits and asks for output. The start is view (27, 30),
// facing 4 and walking frame 1, with the hero on map cell (37, 36), so the expected states are
// counted from there.
class WalkingScenario : public ::testing::Test {
 protected:
  // A grass map; `blocked` sets (column, row) cells to a code.
  void MakeGame(std::vector<std::pair<std::pair<int, int>, int>> cells = {}) {
    auto rows = testing::GrassMap();
    // Cells count from 1 and the rows vector from 0, column first in the pair but row first in the
    // index: cell (38, 36) is rows[35][37].
    for (auto [cell, code] : cells) rows[cell.second - 1][cell.first - 1] = code;
    testing::MakeGameDirectory(game(), rows);
  }
  std::filesystem::path game() const { return dir_.path() / "game"; }
  std::filesystem::path file(const char* name) const { return dir_.path() / name; }

  testing::TempDir dir_;
};

TEST_F(WalkingScenario, RightArrowTurnsTogglesAndMoves) {
  MakeGame();
  auto run = RunScript(game(), file("s.txt"), "key Right\nwait 100\nstate\n");
  EXPECT_EQ(run.status, 0) << run.err;
  // The arguments are viewX, viewY, facing and walking frame: one step right takes the view from
  // 27 to 28, turns the hero from 4 to 3 and flips the frame from 1 to 2.
  EXPECT_EQ(run.out, ExpectedState(28, 30, 3, 2));
}

// Each target is the neighbour of cell (37, 36) in the direction of the key. Codes of zero and
// below block the step.
TEST_F(WalkingScenario, ABlockedStepTurnsButDoesNotMove) {
  struct Case {
    const char* key;
    std::pair<int, int> target;
    int code;
    int facing;
  };
  const Case cases[] = {
      {"Right", {38, 36}, 0, 3},
      {"Left", {36, 36}, -1, 4},
      {"Up", {37, 35}, -4, 1},
      {"Down", {37, 37}, -11, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Clears the last case's game, so its blocked cell and anything its run wrote are gone.
    std::filesystem::remove_all(game());
    MakeGame({{c.target, c.code}});
    auto run = RunScript(game(), file("s.txt"), std::string("key ") + c.key + "\nwait 50\nstate\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // The view stays at (27, 30), yet the frame still goes to 2: a refused step turns the hero and
    // toggles the frame.
    EXPECT_EQ(run.out, ExpectedState(27, 30, c.facing, 2));
  }
}

TEST_F(WalkingScenario, EveryArrowTogglesTheWalkFrameAndEnterableCodesAreAboveZero) {
  // The hero walks left from column 37: codes 22 and 21 let it onto columns 36 and 35, and code 0
  // stops it before 34. That gives viewX 26, 25, 25 while the frame goes 2, 1, 2.
  MakeGame({{{36, 36}, 22}, {{35, 36}, 21}, {{34, 36}, 0}});
  auto run = RunScript(game(), file("s.txt"),
                       "key Left\nwait 10\nstate\nkey Left\nwait 10\nstate\nkey Left\nwait 10\nstate\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, ExpectedState(26, 30, 4, 2) + ExpectedState(25, 30, 4, 1) + ExpectedState(25, 30, 4, 2));
}

TEST_F(WalkingScenario, KeysThatMeanNothingAreDropped) {
  MakeGame();
  auto run = RunScript(game(), file("s.txt"), "key S\nkey L\nkey Tab\nkey 1\nkey F1\nkey Home\nwait 20\nstate\n");
  EXPECT_EQ(run.status, 0) << run.err;
  // This is the untouched start state, so none of the keys turned the hero or toggled its frame.
  EXPECT_EQ(run.out, ExpectedState(27, 30, 4, 1));
}

TEST_F(WalkingScenario, EscEndsAtOnceAndTheRestOfTheScriptIsNotRun) {
  MakeGame();
  auto run = RunScript(game(), file("s.txt"),
                       "key Esc\nkey Right\nwait 100\nstate\ndump " + file("d.bin").string() + "\n");
  EXPECT_EQ(run.status, 0) << run.err;
  // The script asks for a state line after Esc, so empty output shows that the run ended before
  // reaching it.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_FALSE(std::filesystem::exists(file("d.bin")));
}

TEST_F(WalkingScenario, TheFirstFrameShowsTheHeroAtItsPlaceThroughThePaletteFile) {
  MakeGame();
  auto run = RunScript(game(), file("s.txt"),
                       "dump " + file("first.bin").string() + "\nshot " + file("first.png").string() + "\n");
  ASSERT_EQ(run.status, 0) << run.err;

  std::vector<uint8_t> dump = testing::ReadFileBytes(file("first.bin"));
  // 65536 bytes of screen memory are followed by 256 colours of 3 bytes: 65536 + 768 = 66304.
  ASSERT_EQ(dump.size(), 66304u);
  auto pixel = [&](int x, int y) { return dump[static_cast<size_t>(y * 320 + x)]; };
  const uint8_t grass = testing::FixtureSlotColour(0);
  const uint8_t heroLeft1 = testing::FixtureSlotColour(31);
  // The fixture's hero is a 4 x 4 block at (6, 6) of its 16 x 16 picture.
  for (int y = 95; y < 111; ++y)
    for (int x = 160; x < 176; ++x) {
      bool inBlock = x >= 166 && x < 170 && y >= 101 && y < 105;
      ASSERT_EQ(pixel(x, y), inBlock ? heroLeft1 : grass) << x << "," << y;
    }
  EXPECT_EQ(pixel(0, 0), grass);
  // The last pixel of the view, which is 320 wide and 192 high, still shows grass.
  EXPECT_EQ(pixel(319, 191), grass);
  EXPECT_EQ(pixel(0, 192), 0) << "the view ends at row 191";
  // DAC: the fixture's palette file gives colour k as (k % 64, k / 4 % 64, (255 - k) % 64).
  for (int k = 0; k < 256; ++k) {
    ASSERT_EQ(dump[65536 + 3 * k], k % 64) << k;
    ASSERT_EQ(dump[65536 + 3 * k + 1], (k / 4) % 64) << k;
    ASSERT_EQ(dump[65536 + 3 * k + 2], (255 - k) % 64) << k;
  }

  auto shot = ReadPng(file("first.png"));
  ASSERT_TRUE(shot) << shot.error().message;
  EXPECT_EQ(shot->width, 320);
  EXPECT_EQ(shot->height, 200);
  EXPECT_FALSE(shot->indexed);
  // Pixel (166, 101) is the top left of the hero's block, at 160 + 6 and 95 + 6. The picture is
  // not indexed, so each pixel takes three bytes.
  const size_t hero = (101 * 320 + 166) * 3;
  // DAC components run from 0 to 63, so the expected value is widened the same way before it is
  // compared with the picture's byte.
  EXPECT_EQ(shot->pixels[hero], WidenDacComponent(static_cast<uint8_t>(heroLeft1 % 64)));
  EXPECT_EQ(shot->pixels[hero + 1], WidenDacComponent(static_cast<uint8_t>(heroLeft1 / 4 % 64)));
  EXPECT_EQ(shot->pixels[hero + 2], WidenDacComponent(static_cast<uint8_t>((255 - heroLeft1) % 64)));
}

}  // namespace
}  // namespace tileeng
