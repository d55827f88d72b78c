// SPDX-License-Identifier: GPL-2.0-or-later
// Whether leaving the page would lose play: the game against its start and its slot files.
#include "app/unsaved_play.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/game_fixture.h"

namespace tileeng {
namespace {

// A new game as the save writes it.
constexpr const char* kNewGameSlotFile =
    " 27 \r\n 30 \r\n 4 \r\n 12 \r\n 3 \r\n 200 \r\n 0 \r\nTitanium Vest\r\nSword\r\n 0 \r\n";

// The span points into `text` and copies nothing, so the characters must outlive it. The string
// literals used here do.
std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The new game, as a load of its slot file gives it (the reading is tested below).
GameState NewGame() {
  // value() throws if the slot text is refused, so a broken constant fails the tests at once. The
  // base is an empty GameState, which leaves the walking frame and the screen row to be set below.
  GameState state = SavedFieldsOf(Bytes(kNewGameSlotFile), {}).value();
  state.walkFrame = 1;
  state.playerScreenY = 95;
  return state;
}

GameState Walked(int16_t viewX) {
  GameState state = NewGame();
  state.viewX = viewX;
  return state;
}

// Each test gets an empty slot folder of its own. The start that play is compared with is the same
// NewGame() for every call of Unsaved().
class UnsavedPlay : public ::testing::Test {
 protected:
  void Slot(int slot, const std::string& text) {
    testing::WriteText(dir.path() / (std::to_string(slot) + ".gsv"), text);
  }
  bool Unsaved(const GameState& now) { return PlayUnsaved(now, NewGame(), dir.path()); }

  testing::TempDir dir;
};

TEST_F(UnsavedPlay, TheStartAndEveryGameASlotHoldsLoseNothing) {
  EXPECT_FALSE(Unsaved(NewGame())) << "a reload gives the start back";
  // Differs from the start just in fields that a slot file does not carry, so it counts as the
  // start itself.
  GameState stepped = NewGame();
  stepped.walkFrame = 2;
  stepped.playerScreenY = 90;
  EXPECT_FALSE(Unsaved(stepped)) << "the walking frame is not kept by a save";

  EXPECT_TRUE(Unsaved(Walked(26))) << "no slot holds the game";
  std::string walkedSlot = kNewGameSlotFile;
  // The first four characters, " 27 ", are viewX. Replacing them gives the slot text of Walked(26)
  // with all else unchanged.
  walkedSlot.replace(0, 4, " 26 ");
  Slot(5, walkedSlot);
  EXPECT_FALSE(Unsaved(Walked(26))) << "slot 5 holds it";
  // The item reader's other forms: commas, no blanks, any tenth value.
  Slot(2, "25,30,4,12,3,200,0\r\nTitanium Vest\r\nSword\r\n7\r\n");
  EXPECT_FALSE(Unsaved(Walked(25))) << "slot 2 holds it in another form";
}

// A slot file counts only if it can be loaded and gives the very state being played.
TEST_F(UnsavedPlay, ASlotThatDiffersOrCannotBeLoadedKeepsNothing) {
  // Differs from the start in viewX (26 for 27) and novecks (300 for 200), so the start itself can
  // never explain a result of false.
  const GameState richer = [] {
    GameState state = Walked(26);
    state.novecks = 300;
    return state;
  }();
  const struct {
    const char* why;
    std::string slotFile;
  } kCases[] = {
      {"another position", kNewGameSlotFile},
      {"other money", " 26 \r\n 30 \r\n 4 \r\n 12 \r\n 3 \r\n 200 \r\n 0 \r\nTitanium Vest\r\nSword\r\n 0 \r\n"},
      {"another weapon", " 26 \r\n 30 \r\n 4 \r\n 12 \r\n 3 \r\n 300 \r\n 0 \r\nTitanium Vest\r\nAxe\r\n 0 \r\n"},
      {"nine items, which a load refuses",
       " 26 \r\n 30 \r\n 4 \r\n 12 \r\n 3 \r\n 300 \r\n 0 \r\nTitanium Vest\r\nSword\r\n"},
      {"a number out of range",
       " 26 \r\n 30 \r\n 4 \r\n 12 \r\n 3 \r\n 300 \r\n 40000 \r\nTitanium Vest\r\nSword\r\n 0 \r\n"},
      {"larger than any saved game",
       std::string(70000, ' ') +
           " 26 \r\n 30 \r\n 4 \r\n 12 \r\n 3 \r\n 300 \r\n 0 \r\nTitanium Vest\r\nSword\r\n 0 \r\n"},
  };
  for (const auto& c : kCases) {
    // Each case overwrites slot 1, so one slot file exists at a time and decides the result.
    Slot(1, c.slotFile);
    EXPECT_TRUE(Unsaved(richer)) << c.why;
  }
  // A slot name outside 1 to 5 is not a slot.
  testing::WriteText(dir.path() / "6.gsv",
                     " 26 \r\n 30 \r\n 4 \r\n 12 \r\n 3 \r\n 300 \r\n 0 \r\nTitanium Vest\r\nSword\r\n 0 \r\n");
  // The file 6.gsv holds exactly this game, so its name alone keeps it from counting. Slot 1 still
  // has the oversized file of the last case.
  EXPECT_TRUE(Unsaved(richer));
}

TEST(SavedFields, AreReadInTheLoadsOrderOverTheRestOfTheState) {
  GameState base;
  // These two values are not in the slot text. They must come through from `base` as 2 and -1.
  base.walkFrame = 2;
  base.redrawPending = -1;
  const std::optional<GameState> read = SavedFieldsOf(
      Bytes(" 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\nArmour\r\nWeapon\r\n 9 \r\n"), base);
  ASSERT_TRUE(read);
  // The numbers 1 to 7 in the text land in viewX, viewY, facing, hp, mp, novecks and experience,
  // so two swapped fields would show. The tenth item, 9, appears in none of the compared fields.
  EXPECT_EQ(std::vector<int>({read->viewX, read->viewY, read->facing, read->hp, read->mp, read->novecks,
                              read->experience, read->walkFrame, read->redrawPending}),
            std::vector<int>({1, 2, 3, 4, 5, 6, 7, 2, -1}));
  EXPECT_EQ(read->armorName, "Armour");
  EXPECT_EQ(read->weaponName, "Weapon");
  // Two items where ten are needed give an empty optional, not a partly filled state.
  EXPECT_FALSE(SavedFieldsOf(Bytes(" 1 \r\n 2 \r\n"), base)) << "a file the load would refuse";
}

}  // namespace
}  // namespace tileeng
