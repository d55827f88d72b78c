// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "support/screen_text.h"
#include "ui/screens.h"

namespace tileeng {
namespace {

using namespace tileeng::testing;
using Screen = std::array<uint8_t, kScreenMemoryBytes>;

constexpr Micros kNoon = 12LL * 3600 * 1000000;
// Measured on machine->Now(), which starts well below this, and not on the time of day handed to
// Build.
constexpr Micros kEnterAt = 3 * 1000000;

// The first time of day after noon, in whole hundredths, at which a step rolls 15.
constexpr Micros kClockRolling15 = kNoon + 350000;

class BattleScreenTest : public CoreTest {
 protected:
  BattleScreenTest() { hooks.battleScreen = BattleScreen; }
  // Entry i of the palette store goes to bytes 3 * i to 3 * i + 2, the layout of the DAC's rgb
  // array, so the two can be compared whole.
  std::array<uint8_t, 768> StoreRgb() const {
    std::array<uint8_t, 768> rgb{};
    for (int i = 0; i < 256; ++i)
      for (int c = 0; c < 3; ++c) rgb[3 * i + c] = game->paletteStore[i][c];
    return rgb;
  }
  // What the DAC shows, by name; empty for a colour set between them.
  std::string DacName() const {
    const auto& rgb = hardware.dac.rgb;
    auto solid = [&](int r, int g, int b) {
      for (int i = 0; i < 256; ++i)
        if (rgb[3 * i] != r || rgb[3 * i + 1] != g || rgb[3 * i + 2] != b) return false;
      return true;
    };
    if (rgb == StoreRgb()) return "store";
    if (solid(0, 63, 5)) return "green";
    if (solid(0, 0, 0)) return "black";
    bool backdrop = true;  // the fixture picture's palette
    // The expected byte wraps at 64 to stay in the DAC's range: byte 10 is 70 % 64 = 6.
    for (int i = 0; i < 768; ++i) backdrop = backdrop && rgb[i] == (i * 7) % 64;
    return backdrop ? "backdrop" : "";
  }
};

TEST_F(BattleScreenTest, RollOf15RunsTheBattleScreenInOrder) {
  Build(GrassMap(), kClockRolling15);
  const Screen firstFrame = hardware.screen;
  const GameState state = game->state;
  // Commands, Esc and arrows are read and dropped; only Enter leaves.
  for (KeyPress key : {Letter('f'), Letter('m'), Letter('i'), Letter('r'), kEsc, kUp}) Press(key);
  machine->PressAt(kEnterAt, kEnter);

  std::vector<std::string> shown;
  bool clearedScreenInWorldColours = false;
  bool waited = false;
  Screen battle{};
  int cursorRow = 0, cursorColumn = 0;
  // Runs at the machine's waits and notes a palette only when its name changes. Colours part way
  // through a fade have no name and are skipped, so each stage gives one entry however many steps
  // lead to it.
  machine->observe = [&](WaitKind kind) {
    const std::string name = DacName();
    if (!name.empty() && (shown.empty() || shown.back() != name)) {
      shown.push_back(name);
      // The fourth entry is the store's return after black. All 320 x 200 pixels must be 0 by
      // then, or the old picture would show again.
      if (shown.size() == 4)
        clearedScreenInWorldColours = std::all_of(hardware.screen.begin(), hardware.screen.begin() + 64000,
                                                  [](uint8_t b) { return b == 0; });
    }
    // Only the first key poll is copied: the battle picture is complete then, and it is gone once
    // CheckEncounter returns.
    if (kind == WaitKind::KeyPoll && !waited) {
      waited = true;
      battle = hardware.screen;
      cursorRow = platform->display.CursorRow();
      cursorColumn = platform->display.CursorColumn();
    }
  };
  CheckEncounter(*game);

  const std::vector<std::string> expected = {"store", "green", "black", "store", "backdrop", "store", "black", "store"};
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(clearedScreenInWorldColours);
  ASSERT_TRUE(waited);
  // Had one of the six earlier keys ended the battle, the clock would still be short of Enter's
  // time.
  EXPECT_GE(machine->Now(), kEnterAt);
  EXPECT_TRUE(hardware.keys.Empty());

  // The picture with both panels and their texts, the cursor below the last line.
  EXPECT_EQ(battle[320 * 100 + 200], 1 + 100 % 200);
  // Offsets are 320 * y + x.
  EXPECT_EQ(battle[320 * 5 + 5], 29);
  EXPECT_EQ(battle[320 * 42 + 73], 25);
  EXPECT_EQ(battle[320 * 41 + 72], 0);
  EXPECT_EQ(battle[320 * 150 + 5], 29);
  EXPECT_EQ(battle[320 * 190 + 70], 25);
  // Just right of the lower panel the picture shows through: row 150 holds 1 + 150 = 151.
  EXPECT_EQ(battle[320 * 150 + 71], 1 + 150 % 200);
  const std::pair<int, const char*> lines[] = {{2, "(F)ight!"}, {3, "(M)agic"}, {4, "(I)tem"}, {5, "(R)un!"},
                                               {20, "HP: 12 "}, {21, "MP: 3 "}, {23, "Rune"}};
  // The length comes from the expected text, so the trailing spaces after the numbers are compared
  // too.
  for (auto [row, text] : lines)
    EXPECT_EQ(TextAt(battle, row, 2, static_cast<int>(std::string_view(text).size())), text);
  EXPECT_EQ(cursorRow, 24);
  EXPECT_EQ(cursorColumn, 1);

  EXPECT_EQ(hardware.dac.rgb, StoreRgb());
  EXPECT_TRUE(std::equal(firstFrame.begin(), firstFrame.begin() + 64000, hardware.screen.begin()));
  EXPECT_EQ(game->state, state);
  EXPECT_EQ(platform->files.CurrentDirectory(), dir.path());
}

TEST_F(BattleScreenTest, BlockedStepsCanStartABattleButLeftNeverDoes) {
  const Micros clock = kClockRolling15;
  for (KeyPress key : {kUp, kLeft}) {
    MapRows rows = GrassMap();
    // These two cells block the steps up and left, so the view stays at 27, 30 for both keys.
    SetCell(rows, 37, 35, -1);
    SetCell(rows, 36, 36, -1);
    Build(rows, clock);
    machine->PressAt(kEnterAt, kEnter);
    Press(key);
    game->MainLoopPass();
    // Only a battle waits for Enter, so a clock that has reached kEnterAt shows that one ran. Both
    // keys get the same clock, which leaves the direction as the only difference.
    EXPECT_EQ(machine->Now() >= kEnterAt, key == kUp) << int{key.scan};
    EXPECT_EQ(game->state.viewX, 27);
    EXPECT_EQ(game->state.viewY, 30);
    EXPECT_EQ(HeroBlockColour(), FixtureSlotColour(key == kUp ? 36 : 35));  // redrawn, turned
  }
}

}  // namespace
}  // namespace tileeng
