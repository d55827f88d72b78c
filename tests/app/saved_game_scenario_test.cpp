// SPDX-License-Identifier: GPL-2.0-or-later
// Saving, loading and quitting through whole scripted runs of the game.
#include <gtest/gtest.h>

#include "support/scenario_support.h"
#include "support/screen_text.h"

namespace tileeng {
namespace {

namespace fs = std::filesystem;

// Plays whole key scripts in a temporary game directory and judges each run by the state lines it
// prints, the slot files it leaves and the text on dumped screens. The fixture builds the
// directory before each test, and runs within one test share it, so a slot prepared or written
// earlier is there for later runs. A state command that comes after the game has ended prints
// nothing, which is how the tests tell that a key ended it. The text below is what a slot must
// hold, byte for byte, when a new game is saved before any step.
constexpr const char* kNewGameSlotFile =
    " 27 \r\n 30 \r\n 4 \r\n 12 \r\n 3 \r\n 200 \r\n 0 \r\nTitanium Vest\r\nSword\r\n 0 \r\n";

// The bytes are copied unchanged, so the \r\n line ends take part in comparisons. They need a
// named variable because both iterators must come from the same vector.
std::string ReadText(const fs::path& file) {
  auto bytes = testing::ReadFileBytes(file);
  return {bytes.begin(), bytes.end()};
}

class SavedGameScenario : public ::testing::Test {
 protected:
  void SetUp() override { testing::MakeGameDirectory(game, testing::GrassMap()); }
  testing::RunResult Run(const std::string& script) { return testing::RunScript(game, dir.path() / "s.txt", script); }
  fs::path Slot(int n) const { return game / "saved" / (std::to_string(n) + ".gsv"); }

  // Declared before game, whose initialiser calls dir.path(): members are initialised in the order
  // of declaration.
  testing::TempDir dir;
  fs::path game = dir.path() / "game";
};

TEST_F(SavedGameScenario, SaveThenLoadRestoresThePositionAndFacing) {
  // Two steps right and one up lead from 27, 30 facing 4 to 29, 29 facing 1, so the load has to
  // change all three numbers back.
  auto run = Run(
      "key s\nkey 3\nwait 1500\n"
      "key Right\nkey Right\nkey Up\nwait 100\nstate\n"
      "key l\nkey 3\nwait 1500\nstate\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadText(Slot(3)), kNewGameSlotFile);
  // The load keeps the walk frame it found (1 after three toggles from 1 is 2).
  EXPECT_EQ(run.out, testing::ExpectedState(29, 29, 1, 2) + testing::ExpectedState(27, 30, 4, 2));
}

TEST_F(SavedGameScenario, SavingOverASlotReplacesItsGame) {
  testing::WriteText(Slot(2), " 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\nOld\r\nOld\r\n 0 \r\n");
  auto run = Run("key s\nkey 2\nwait 1500\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadText(Slot(2)), kNewGameSlotFile);
}

TEST_F(SavedGameScenario, OnlyTheDigitsOneToFiveChooseASlot) {
  // The prompt must stay open through 0, 6 and Enter, or the 5 would not reach it and slot 5 would
  // have no file.
  auto run = Run("key s\nkey 0\nkey 6\nkey Enter\nkey 5\nwait 1500\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadText(Slot(5)), kNewGameSlotFile);
  EXPECT_FALSE(fs::exists(game / "saved" / "0.gsv"));
  EXPECT_FALSE(fs::exists(game / "saved" / "6.gsv"));
}

TEST_F(SavedGameScenario, LoadingAnEmptySlotSaysSoForASecondAndTheWalkGoesOn) {
  const fs::path during = dir.path() / "during.bin", after = dir.path() / "after.bin";
  // The first dump comes 900 ms after the slot is chosen, with the message still up; the second at
  // 1100 ms, when it must be gone.
  auto run = Run("key Right\nwait 100\nkey l\nkey 4\nwait 900\ndump " + during.string() + "\nwait 200\ndump " +
                 after.string() + "\nstate\nkey Right\nwait 100\nstate\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, testing::ExpectedState(28, 30, 3, 2) + testing::ExpectedState(29, 30, 3, 1));
  const std::vector<uint8_t> shown = testing::ReadFileBytes(during);
  ASSERT_GE(shown.size(), size_t{kScreenMemoryBytes});
  // The message has 16 characters; the nine spaces after it check that the cells beyond are blank.
  EXPECT_EQ(testing::TextAt(shown, 2, 2, 25), "Slot 4 is empty.         ");
  EXPECT_EQ(testing::TextAt(testing::ReadFileBytes(after), 2, 2, 16), std::string(16, '?')) << "the view is back";
  EXPECT_TRUE(fs::is_empty(game / "saved"));
}

TEST_F(SavedGameScenario, EscClosesTheSlotPromptsAndStillEndsTheGameInTheWorld) {
  // The position 40, 40 is far from the start, so an unwanted load would show in the state lines
  // and an unwanted save in the file.
  testing::WriteText(Slot(1), " 40 \r\n 40 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\nOld\r\nOld\r\n 0 \r\n");
  auto run = Run(
      "key s\nwait 100\nkey Esc\nwait 100\nstate\nkey l\nwait 100\nkey Esc\nwait 100\nstate\n"
      "key Enter\nkey l\nkey Esc\nwait 100\nkey Enter\nwait 100\nstate\n"
      "key Esc\nwait 100\nstate\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string unchanged = testing::ExpectedState(27, 30, 4, 1);
  EXPECT_EQ(run.out, unchanged + unchanged + unchanged) << "Esc in the world ended the game before the last state";
  EXPECT_EQ(ReadText(Slot(1)).substr(0, 6), " 40 \r\n");
  // The empty braces make a default directory_iterator, which is the end iterator, so this counts
  // the entries: slot 1 and no other.
  EXPECT_EQ(std::distance(fs::directory_iterator(game / "saved"), {}), 1);
}

// An Esc that closes a slot prompt, and a key that dismisses a slot message, do nothing more:
// the game goes on, and only a fresh Esc in the world ends it.
TEST_F(SavedGameScenario, AnEscThatCancelsOnlyCancels) {
  // Slots 1 and 2 are set up to fail, one on loading and one on saving; slot 4 stays empty.
  testing::WriteText(Slot(1), "not a saved game");
  fs::create_directory(Slot(2));  // cannot be written
  const struct {
    const char* what;
    const char* keys;
  } cases[] = {
      {"two Escs at the save prompt", "key s\nkey Esc 2\nwait 100\n"},
      {"two Escs at the load prompt", "key l\nkey Esc 2\nwait 100\n"},
      {"Esc on \"Slot 4 is empty.\"", "key l\nkey 4\nwait 300\nkey Esc\nwait 1500\n"},
      {"Esc on \"Slot 1 cannot be read.\"", "key l\nkey 1\nwait 300\nkey Esc\nwait 1500\n"},
      {"Esc on \"The game could not be saved.\"", "key s\nkey 2\nwait 300\nkey Esc\nwait 1500\n"},
      {"Enter on \"Slot 4 is empty.\"", "key l\nkey 4\nwait 300\nkey Enter\nwait 1500\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Exactly one state line may come out: none would mean the case's own keys ended the game, two
    // that the fresh Esc did not.
    auto run = Run(std::string(c.keys) + "state\nkey Esc\nwait 100\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, testing::ExpectedState(27, 30, 4, 1)) << "the game ran on to the fresh Esc, and no further";
  }
  EXPECT_EQ(ReadText(Slot(1)), "not a saved game");
  EXPECT_TRUE(fs::is_directory(Slot(2)));
}

TEST_F(SavedGameScenario, AFailedSaveOnTheWayOutAsksAgainAndAnotherSlotKeepsTheGame) {
  fs::create_directory(Slot(2));  // cannot be written
  const fs::path asked = dir.path() / "asked.bin";
  // Enter opens the menu, q asks about leaving, 1 says yes, 1 chooses to save and 2 picks the slot
  // that fails. After the dump, 1 and 3 answer the repeated question with a slot that works.
  auto run = Run("key Enter\nkey q\nkey 1\nkey 1\nkey 2\nwait 1500\ndump " + asked.string() +
                 "\nkey 1\nkey 3\nwait 6000\nkey Enter\nwait 100\nstate\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(testing::TextAt(testing::ReadFileBytes(asked), 2, 2, 30), "Do you want to save your game?");
  EXPECT_EQ(ReadText(Slot(3)), kNewGameSlotFile);
  EXPECT_EQ(run.out, "") << "Enter on the farewell screen ended the program";
}

TEST_F(SavedGameScenario, QuittingWithoutSavingTouchesNoFileAndEndsAfterEnter) {
  // Enter: menu; q: exit question; 1: yes; 2: do not save; the fades take about 3.5 s.
  auto run = Run("key Enter\nkey q\nkey 1\nkey 2\nwait 5000\nkey Esc\nkey Enter\nwait 100\nstate\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "") << "Enter on the farewell screen ended the program";
  EXPECT_TRUE(fs::is_empty(game / "saved"));
}

TEST_F(SavedGameScenario, DecliningToQuitReturnsToTheMenu) {
  // The 2 answers no to the exit question; the second Enter then leaves the menu, so the state is
  // that of the untouched new game.
  auto run = Run("key Enter\nkey q\nkey 2\nkey Enter\nwait 100\nstate\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, testing::ExpectedState(27, 30, 4, 1));
}

TEST_F(SavedGameScenario, SavingOnTheWayOutKeepsTheFacingFromBefore) {
  auto run = Run("key Right\nkey Enter\nkey q\nkey 1\nkey 1\nkey 1\nwait 6000\nkey Enter\nwait 100\n");
  ASSERT_EQ(run.status, 0) << run.err;
  std::string saved = ReadText(Slot(1));
  // Fifteen characters cover the two six-character position lines and the facing, 3 from the step
  // right where a new game has 4.
  EXPECT_EQ(saved.substr(0, 15), " 28 \r\n 30 \r\n 3 ") << saved;
}

}  // namespace
}  // namespace tileeng
