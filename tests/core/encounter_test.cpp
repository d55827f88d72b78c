#include "core/encounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "platform/font8x8.h"

namespace tileeng {
namespace {

using namespace tileeng::testing;
using Screen = std::array<uint8_t, kScreenMemoryBytes>;

constexpr Micros kNoon = 12LL * 3600 * 1000000;
constexpr Micros kEnterAt = 3 * 1000000;

// The first time of day after noon, in whole hundredths, at which the encounter rolls 15.
Micros ClockRolling15() {
  for (Micros t = kNoon; t < kNoon + 3600LL * 1000000; t += 10000) {
    Hardware hw;
    FakeMachine m(hw, t);
    RandomState random;
    random.Reseed(static_cast<double>(Timer(m).ReadTimer()));
    if (static_cast<int>(random.NextRandom() * 15.0) + 1 == 15) return t;
  }
  ADD_FAILURE() << "no clock rolls 15";
  return kNoon;
}

bool ShowsText(const Screen& screen, int row, int column, std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto& glyph = Glyph8x8(static_cast<unsigned char>(text[i]));
    const int left = 8 * (column - 1 + static_cast<int>(i)), top = 8 * (row - 1);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (screen[320 * (top + y) + left + x] != (((glyph[y] >> (7 - x)) & 1) ? 15 : 0)) return false;
  }
  return true;
}

class EncounterTest : public CoreTest {
 protected:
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
    for (int i = 0; i < 768; ++i) backdrop = backdrop && rgb[i] == (i * 7) % 64;
    return backdrop ? "backdrop" : "";
  }
};

TEST_F(EncounterTest, NoonRollsNineAndNothingHappens) {
  Build(GrassMap());
  const Screen screen = hardware.screen;
  const auto dac = hardware.dac.rgb;
  CheckEncounter(*game);
  EXPECT_EQ(platform->random.value(), 0x8CEFC3u);  // reseeded from 43,200.0, then one draw: 9
  EXPECT_TRUE(hardware.screen == screen);
  EXPECT_EQ(hardware.dac.rgb, dac);
  EXPECT_EQ(machine->Now(), 0);
}

TEST_F(EncounterTest, RollOf15RunsTheBattleScreenInOrder) {
  Build(GrassMap(), ClockRolling15());
  const Screen firstFrame = hardware.screen;
  const std::string state = StateLine(game->state);
  // Commands, Esc and arrows are read and dropped; only Enter leaves.
  for (KeyPress key : {Letter('f'), Letter('m'), Letter('i'), Letter('r'), kEsc, kUp}) Press(key);
  machine->PressAt(kEnterAt, kEnter);

  std::vector<std::string> shown;
  bool clearedScreenInWorldColours = false;
  bool waited = false;
  Screen battle{};
  int cursorRow = 0, cursorColumn = 0;
  machine->observe = [&](WaitKind kind) {
    const std::string name = DacName();
    if (!name.empty() && (shown.empty() || shown.back() != name)) {
      shown.push_back(name);
      if (shown.size() == 4)
        clearedScreenInWorldColours =
            std::all_of(hardware.screen.begin(), hardware.screen.begin() + 64000, [](uint8_t b) { return b == 0; });
    }
    if (kind == WaitKind::KeyPoll && !waited) {
      waited = true;
      battle = hardware.screen;
      cursorRow = platform->display.CursorRow();
      cursorColumn = platform->display.CursorColumn();
    }
  };
  CheckEncounter(*game);

  const std::vector<std::string> expected = {"store", "green", "black", "store", "backdrop",
                                             "store", "black", "store"};
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(clearedScreenInWorldColours);
  ASSERT_TRUE(waited);
  EXPECT_GE(machine->Now(), kEnterAt);
  EXPECT_TRUE(hardware.keys.Empty());

  // The picture with both panels and their texts, the cursor below the last line.
  EXPECT_EQ(battle[320 * 100 + 200], 1 + 100 % 200);
  EXPECT_EQ(battle[320 * 5 + 5], 29);
  EXPECT_EQ(battle[320 * 42 + 73], 25);
  EXPECT_EQ(battle[320 * 41 + 72], 0);
  EXPECT_EQ(battle[320 * 150 + 5], 29);
  EXPECT_EQ(battle[320 * 190 + 70], 25);
  EXPECT_EQ(battle[320 * 150 + 71], 1 + 150 % 200);
  const std::pair<int, const char*> lines[] = {{2, "(F)ight!"}, {3, "(M)agic"}, {4, "(I)tem"},
                                               {5, "(R)un!"},  {20, "HP: 12 "}, {21, "MP: 3 "},
                                               {23, "Rune"}};
  for (auto [row, text] : lines) EXPECT_TRUE(ShowsText(battle, row, 2, text)) << text;
  EXPECT_EQ(cursorRow, 24);
  EXPECT_EQ(cursorColumn, 1);

  EXPECT_EQ(hardware.dac.rgb, StoreRgb());
  EXPECT_TRUE(std::equal(firstFrame.begin(), firstFrame.begin() + 64000, hardware.screen.begin()));
  EXPECT_EQ(StateLine(game->state), state);
  EXPECT_EQ(platform->files.CurrentDirectory(), dir.path());
}

TEST_F(EncounterTest, BlockedStepsCanStartABattleButLeftNeverDoes) {
  const Micros clock = ClockRolling15();
  for (KeyPress key : {kUp, kLeft}) {
    MapRows rows = GrassMap();
    SetCell(rows, 37, 35, -1);
    SetCell(rows, 36, 36, -1);
    Build(rows, clock);
    machine->PressAt(kEnterAt, kEnter);
    Press(key);
    game->MainLoopPass();
    EXPECT_EQ(machine->Now() >= kEnterAt, key == kUp) << int{key.scan};
    EXPECT_EQ(game->state.viewX, 27);
    EXPECT_EQ(game->state.viewY, 30);
    EXPECT_EQ(HeroBlockColour(), FixtureSlotColour(key == kUp ? 36 : 35));  // redrawn, turned
  }
}

}  // namespace
}  // namespace tileeng
