// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "platform/runtime_error.h"
#include "support/screen_text.h"
#include "ui/screens.h"
#include "ui_fixture.h"

namespace tileeng::testing {
namespace {

// Exercises the save and load dialogs against real files in the fixture's directory of saved
// games. A test prepares slot files and the game state, queues the keys for a dialog and runs it,
// then compares the file, the state, the screen and the current directory with what they should
// be. A dialog reports whether it finished, was closed with Esc or failed, and after a failure or
// an Esc the state must equal its earlier copy. Slots are files named by their digit, 1 to 5, and
// this text is the one that an unchanged new game must produce.
constexpr char kNewGameFile[] =
    " 27 \r\n 30 \r\n 4 \r\n 12 \r\n 3 \r\n 200 \r\n 0 \r\nTitanium Vest\r\nSword\r\n 0 \r\n";

class SavedGamesTest : public UiTest {
 protected:
  // The view of the current state, as a dialog that ends must leave it.
  std::array<uint8_t, kScreenMemoryBytes> View() {
    // Drawing replaces what is on the screen, so tests call this after preparing the state and
    // before running the dialog. The array is returned by value and keeps the picture while the
    // dialog draws.
    game->DrawView();
    return hardware.screen;
  }
  // Runs `dialog` and returns the run-time error code it ended with (0 for none).
  template <typename Dialog>
  int ErrorOf(Dialog dialog) {
    // Only run-time errors are turned into a code; any other exception goes on to the test
    // framework. The dialog's own result is discarded.
    try {
      dialog(*game);
    } catch (const RuntimeError& error) {
      return error.code();
    }
    return 0;
  }
};

TEST_F(SavedGamesTest, NewGameInSlotThreeIsTheTenLinesByteForByte) {
  // Only the last key names a slot. 0, 6 and 9 lie outside 1 to 5, and the prompt must pass over
  // them and the other keys without saving anything.
  Type({Char('0'), Char('6'), Char('9'), kEnter, Char('x'), Char('S'), Char('3')});
  ShotsAt({0});
  SaveGame(*game);
  EXPECT_EQ(ReadFileText(Saved() / "3.gsv"), kNewGameFile);
  // The first directory entry must be the finished slot file, under exactly this name.
  EXPECT_EQ(std::filesystem::directory_iterator(Saved())->path().filename(), "3.gsv");
  EXPECT_EQ(TextAt(Shot(0), 2, 2, 19), "Select a save slot:");
  EXPECT_EQ(TextAt(Shot(0), 3, 2, 5), "1 - 5");
  ASSERT_TRUE(sleepShot);
  EXPECT_EQ(TextAt(*sleepShot, 2, 2, 38), "Your game has been saved in save slot:");
  // Column 1 belongs to the panel's edge and reads as "?"; the slot number follows it in column 2.
  EXPECT_EQ(TextAt(*sleepShot, 3, 1, 4), "?3  ");
  EXPECT_EQ(TextAt(*sleepShot, 3, 3, 4), "    ");  // the rest of "1 - 5" was erased
  EXPECT_EQ(platform->files.CurrentDirectory(), dir.path());
  EXPECT_EQ(sleeps, 1);
  EXPECT_FALSE(TextAt(hardware, 2, 2, 4) == "Your");  // the view is back
}

TEST_F(SavedGamesTest, LoadRestoresTheSavedFieldsAndKeepsTheOthers) {
  GameState& state = game->state;
  // The values reach for the limits: the leftmost origin allowed, both ends of the 16-bit range,
  // negative numbers, and names that contain a blank.
  state.viewX = -11;
  state.viewY = 88;
  state.facing = 3;
  state.hp = -7;
  state.mp = 32767;
  state.novecks = -32768;
  state.experience = 5;
  state.armorName = "Chain Mail";
  state.weaponName = "Long Sword";
  const GameState saved = state;
  Type({Char('5')});
  SaveGame(*game);

  // Cleared so that the check further down sees the picture from loading and not the one from the
  // save above.
  sleepShot.reset();
  // The reference still names the game's own state, so this wipes the running game and the load
  // has to bring the saved fields back. The next two fields are not in the file and must keep the
  // values set here.
  state = GameState{};
  state.walkFrame = 2;
  state.playerScreenY = 40;
  Type({Char('7'), kEnter, Char('5')});
  ShotsAt({0});
  LoadGame(*game);
  EXPECT_EQ(state.viewX, saved.viewX);
  EXPECT_EQ(state.viewY, saved.viewY);
  EXPECT_EQ(state.facing, saved.facing);
  EXPECT_EQ(state.hp, saved.hp);
  EXPECT_EQ(state.mp, saved.mp);
  EXPECT_EQ(state.novecks, saved.novecks);
  EXPECT_EQ(state.experience, saved.experience);
  EXPECT_EQ(state.weaponName, saved.weaponName);
  EXPECT_EQ(state.armorName, saved.armorName);
  EXPECT_EQ(state.walkFrame, 2);
  EXPECT_EQ(state.playerScreenY, 40);
  EXPECT_EQ(TextAt(Shot(0), 2, 2, 25), "Which game to load? 1 - 5");
  ASSERT_TRUE(sleepShot);
  EXPECT_EQ(TextAt(*sleepShot, 2, 1, 12), "?Loading... ");
  EXPECT_EQ(platform->files.CurrentDirectory(), dir.path());
}

TEST_F(SavedGamesTest, RoundTripOfPlainValuesIsExact) {
  game->state.viewX = 41;
  game->state.facing = 1;
  game->state.weaponName = "Axe";
  const GameState saved = game->state;
  Type({Char('1')});
  SaveGame(*game);
  game->state.viewX = 0;
  game->state.facing = 3;
  game->state.weaponName.clear();
  Type({Char('1')});
  LoadGame(*game);
  // The whole state can be compared because the test changed only fields that the file holds.
  EXPECT_EQ(game->state, saved);
}

TEST_F(SavedGamesTest, SavingOverAnOccupiedSlotReplacesIt) {
  // Longer than a saved game, so a save that wrote over the start without replacing the file would
  // leave x characters at the end.
  WriteText(Saved() / "2.gsv", std::string(500, 'x'));
  Type({Char('2')});
  SaveGame(*game);
  EXPECT_EQ(ReadFileText(Saved() / "2.gsv"), kNewGameFile);
}

TEST_F(SavedGamesTest, LoadedValuesOtherThanTheOriginAreKeptUnchecked) {
  // The lines are viewX, viewY, facing, hp, mp, novecks, experience, armour, weapon and one more
  // number. Numbers without blanks around them are read too, and odd values such as facing 9 or hp
  // -1 go into the state as they are.
  WriteText(Saved() / "4.gsv", "50\r\n-3\r\n9\r\n-1\r\n2\r\n3\r\n4\r\nA\r\nB\r\n-1234\r\n");
  Type({Char('4')});
  EXPECT_EQ(LoadGame(*game), SlotDialogEnd::kDone);
  EXPECT_EQ(game->state.viewX, 50);
  EXPECT_EQ(game->state.viewY, -3);
  EXPECT_EQ(game->state.facing, 9);
  EXPECT_EQ(game->state.hp, -1);
  EXPECT_EQ(game->state.weaponName, "B");
}

// The 20 x 12 view stays inside the map's grid of -11 to 100: viewX -11 to 81, viewY -11 to 89.
TEST_F(SavedGamesTest, AnOriginOffTheMapIsRefusedAsUnreadable) {
  // At the far limits the last column is 81 + 19 = 100 and the last row is 89 + 11 = 100. The
  // table tries the four corners, then one step past each edge, then origins far outside.
  const struct {
    int16_t viewX;
    int16_t viewY;
    bool loads;
  } cases[] = {
      {-11, -11, true}, {81, 89, true},  {-11, 89, true},  {81, -11, true},  {-12, 30, false},       {82, 30, false},
      {27, -12, false}, {27, 90, false}, {500, 30, false}, {27, -20, false}, {-32768, 32767, false},
  };
  // No case uses 31, so a refused origin that still reached the state would be noticed.
  game->state.viewX = 31;
  const GameState before = game->state;
  const auto view = View();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.viewX) + ", " + std::to_string(c.viewY));
    // A case that loads changes the state, and the later refusals are compared with this one.
    game->state = before;
    // The other eight lines are valid, which leaves the origin as the only reason to refuse the
    // file.
    WriteText(Saved() / "2.gsv", " " + std::to_string(c.viewX) + " \r\n " + std::to_string(c.viewY) +
                                     " \r\n 1 \r\n 5 \r\n 5 \r\n 5 \r\n 5 \r\nA\r\nB\r\n 0 \r\n");
    sleepShot.reset();
    Type({Char('2')});
    EXPECT_EQ(LoadGame(*game), c.loads ? SlotDialogEnd::kDone : SlotDialogEnd::kFailed);
    ASSERT_TRUE(sleepShot);
    EXPECT_EQ(TextAt(*sleepShot, 2, 2, 22), c.loads ? "Loading...            " : "Slot 2 cannot be read.");
    EXPECT_EQ(platform->files.CurrentDirectory(), dir.path());
    if (c.loads) {
      EXPECT_EQ(game->state.viewX, c.viewX);
      EXPECT_EQ(game->state.viewY, c.viewY);
    } else {
      EXPECT_EQ(game->state, before);
      EXPECT_EQ(hardware.screen, view);
    }
  }
}

// A key pressed to dismiss one of the three slot messages is consumed there: an Esc would
// otherwise end the game in the world, which a failed save would lose.
TEST_F(SavedGamesTest, TheKeyThatDismissesASlotMessageIsConsumed) {
  // A directory in the slot's place makes it impossible both to read and to write, so one obstacle
  // serves two of the cases.
  std::filesystem::create_directory(Saved() / "1.gsv");
  const struct {
    SlotDialogEnd (*dialog)(Game&);
    char slot;
    const char* message;
  } cases[] = {{LoadGame, '3', "Slot 3 is empty."},
               {LoadGame, '1', "Slot 1 cannot be read."},
               {SaveGame, '1', "The game could not be saved."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    sleepShot.reset();
    // The list must hold exactly one Esc at the end, so what the previous case recorded has to go.
    machine.consumed.clear();
    Type({Char(c.slot)});
    // The Esc comes a quarter of a second into the message. The dialog returning within half a
    // second shows that the key cut the message short.
    TypeLater(kSecond / 4, kEsc);
    const Micros start = machine.Now();
    EXPECT_EQ(c.dialog(*game), SlotDialogEnd::kFailed);
    EXPECT_LT(machine.Now() - start, kSecond / 2) << "the key ended the message";
    ASSERT_TRUE(sleepShot);
    EXPECT_EQ(TextAt(*sleepShot, 2, 2, static_cast<int>(std::string_view(c.message).size())), c.message);
    EXPECT_TRUE(hardware.keys.Empty());
    EXPECT_EQ(machine.consumed, std::vector<KeyPress>{kEsc});
  }
}

TEST_F(SavedGamesTest, ASlotThatCannotBeReadIsRefusedAndTheGameGoesOnUnchanged) {
  enum Slot { kNoFile, kFile, kDirectory };
  const struct {
    Slot slot;
    const char* content;
    const char* message;
  } cases[] = {
      // Items before the failing one would have been read: none of them may reach the game.
      {kFile, " 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\nA\r\nB\r\n", "Slot 1 cannot be read."},
      {kFile, " 1 \r\n 40000 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\nA\r\nB\r\n 0 \r\n", "Slot 1 cannot be read."},
      {kFile, "", "Slot 1 cannot be read."},
      {kDirectory, "", "Slot 1 cannot be read."},
      // Last: the channels of the failed reads were given back, so this open fails for itself.
      {kNoFile, "", "Slot 1 is empty."},
  };
  game->state.viewX = 31;
  // Neither this name nor the origin above occurs in the files, so even a partial load would make
  // the state differ.
  game->state.weaponName = "Club";
  const GameState before = game->state;
  const auto view = View();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    // Removes whatever the previous case put there, file or directory, so that each case begins
    // with an empty slot.
    std::filesystem::remove_all(Saved() / "1.gsv");
    if (c.slot == kFile) WriteText(Saved() / "1.gsv", c.content);
    if (c.slot == kDirectory) std::filesystem::create_directory(Saved() / "1.gsv");
    sleeps = 0;
    sleepShot.reset();
    Type({Char('1')});
    EXPECT_EQ(LoadGame(*game), SlotDialogEnd::kFailed);
    EXPECT_EQ(game->state, before);
    ASSERT_TRUE(sleepShot);
    // One line in the dialog bar, over the prompt: padded to the prompt's length.
    const std::string message = c.message;
    // The prompt is 25 characters long: "Slot 1 is empty." has 16 and is followed by 9 blanks. A
    // message here may not be longer than 25, because the unsigned subtraction would wrap around.
    EXPECT_EQ(TextAt(*sleepShot, 2, 2, 25), message + std::string(25 - message.size(), ' '));
    EXPECT_EQ(sleeps, 1);
    EXPECT_EQ(hardware.screen, view);
    EXPECT_EQ(platform->files.CurrentDirectory(), dir.path());
    if (c.slot == kFile) {
      // A refused file must stay as it was, so that a failed load costs the player nothing.
      EXPECT_EQ(ReadFileText(Saved() / "1.gsv"), c.content);
    }
  }
}

TEST_F(SavedGamesTest, EscAtTheSlotPromptClosesEitherDialogAndTouchesNoFile) {
  const std::string other = " 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\nA\r\nB\r\n 0 \r\n";
  WriteText(Saved() / "1.gsv", other);
  game->state.viewX = 31;
  const GameState before = game->state;
  const auto view = View();
  const struct {
    SlotDialogEnd (*dialog)(Game&);
    const char* prompt;
  } dialogs[] = {{SaveGame, "Select a save slot:"}, {LoadGame, "Which game to load? 1 - 5"}};
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.prompt);
    Type({Char('0'), kEnter});
    TypeLater(kSecond, kEsc);
    // Due at the same time as Esc but queued behind it. If the dialog took this key, it would save
    // over slot 1 or load it.
    TypeLater(kSecond, Char('1'));  // after the dialog: the walking loop's
    ShotsAt({kSecond / 2});
    EXPECT_EQ(d.dialog(*game), SlotDialogEnd::kClosed);
    EXPECT_EQ(TextAt(Shot(0), 2, 2, static_cast<int>(std::string_view(d.prompt).size())), d.prompt);
    EXPECT_EQ(game->state, before);
    EXPECT_EQ(hardware.screen, view);
    EXPECT_EQ(sleeps, 0);
    EXPECT_EQ(platform->files.CurrentDirectory(), dir.path());
    EXPECT_EQ(ReadFileText(Saved() / "1.gsv"), other);
    // Counts the directory entries: slot 1 alone means that no other file was created, not even
    // under another name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Saved()), {}), 1);
    ASSERT_EQ(hardware.keys.Size(), 1);
    // Taking the key also empties the queue for the second dialog.
    EXPECT_EQ(hardware.keys.Take()->ascii, '1');
  }
}

// The slot prompt tells the machine which slots hold a game (by the game's own case-blind names),
// for the port to say; a directory or a file of another name is no saved game.
TEST_F(SavedGamesTest, SlotPromptTellsTheMachineWhichSlotsHoldAGame) {
  WriteText(Saved() / "2.gsv", kNewGameFile);
  WriteText(Saved() / "5.GSV", kNewGameFile);
  WriteText(Saved() / "3.gsv.old", kNewGameFile);
  std::filesystem::create_directory(Saved() / "4.gsv");
  for (auto dialog : {SaveGame, LoadGame}) {
    // Each dialog has to report the slots itself; without the reset, the mask from the first would
    // satisfy the check for the second.
    machine.slotsHeldSeen.reset();
    Type({kEsc});
    dialog(*game);
    // Slot n is bit n - 1, so slots 2 and 5 give bits 1 and 4, which is 0b10010.
    EXPECT_EQ(machine.slotsHeldSeen, uint8_t{0b10010});
  }
  Type({Char('1')});
  SaveGame(*game);
  // The prompt names the slots held when it opens, so the game just saved in slot 1 shows as bit 0
  // only at another prompt, closed here with Esc.
  Type({kEsc});
  SaveGame(*game);
  EXPECT_EQ(machine.slotsHeldSeen, uint8_t{0b10011});
}

// A machine that does not hear the waits (headless) is told the keys but no slots.
TEST_F(SavedGamesTest, SlotPromptOfAMachineThatDoesNotHearWaitsNamesNoSlots) {
  WriteText(Saved() / "2.gsv", kNewGameFile);
  machine.hearsWaits = false;
  Type({Char('2')});
  EXPECT_EQ(LoadGame(*game), SlotDialogEnd::kDone);
  EXPECT_FALSE(machine.slotsHeldSeen.has_value());
}

TEST_F(SavedGamesTest, MissingSavedDirectoryFailsBeforeTheDialogIsDrawn) {
  std::filesystem::remove_all(Saved());
  // Taken without redrawing: the dialog must fail before it puts a single pixel on the screen.
  const auto view = hardware.screen;
  for (SlotDialogEnd (*dialog)(Game&) : {SaveGame, LoadGame}) {
    Type({Char('1')});
    // A missing directory is raised as a run-time error, unlike an unreadable slot, which the
    // dialog reports with a message and a result.
    EXPECT_EQ(ErrorOf(dialog), kPathNotFound);
    EXPECT_EQ(hardware.screen, view);
    EXPECT_EQ(platform->files.CurrentDirectory(), dir.path());
    // The dialog may have failed without reading its key, and a leftover would come before the key
    // typed for the next one.
    hardware.keys.Clear();
  }
}

TEST_F(SavedGamesTest, AFailedSaveKeepsTheSlotSaysSoAndTheGameGoesOn) {
  const std::string earlier = " 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\nA\r\nB\r\n 0 \r\n";
  WriteText(Saved() / "3.gsv", earlier);
  const GameState before = game->state;
  const auto view = View();
  {
    // The directory is read-only just for this block, since the save at the end of the test must
    // succeed in it. Where the protection does not take effect, the save would go through, so the
    // test is skipped.
    ReadOnlyDirectory readOnly(Saved());
    if (!readOnly.active()) GTEST_SKIP() << "cannot make a directory read-only here";
    Type({Char('3')});
    EXPECT_EQ(SaveGame(*game), SlotDialogEnd::kFailed);
  }
  // The earlier game must survive whole: a save that emptied the slot before it failed would lose
  // it.
  EXPECT_EQ(ReadFileText(Saved() / "3.gsv"), earlier);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Saved()), {}), 1) << "nothing is left beside it";
  ASSERT_TRUE(sleepShot);
  EXPECT_EQ(TextAt(*sleepShot, 2, 2, 38), "The game could not be saved.          ");
  // The prompt's second line, "1 - 5", has to be erased as well, because the message fills only
  // the first.
  EXPECT_EQ(TextAt(*sleepShot, 3, 2, 5), "     ");
  EXPECT_EQ(sleeps, 1);
  EXPECT_EQ(game->state, before);
  EXPECT_EQ(hardware.screen, view);
  EXPECT_EQ(platform->files.CurrentDirectory(), dir.path());
  // The channel was given back: the next save works.
  Type({Char('3')});
  EXPECT_EQ(SaveGame(*game), SlotDialogEnd::kDone);
  EXPECT_EQ(ReadFileText(Saved() / "3.gsv"), kNewGameFile);
}

}  // namespace
}  // namespace tileeng::testing
