#include "ui/screens.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/runtime_error.h"
#include "support/screen_text.h"
#include "ui_fixture.h"

namespace tileeng::testing {
namespace {

constexpr char kNewGameFile[] =
    " 27 \r\n 30 \r\n 4 \r\n 12 \r\n 3 \r\n 200 \r\n 0 \r\nTitanium Vest\r\nSword\r\n 0 \r\n";

class SavedGamesTest : public UiTest {
 protected:
  // Runs `dialog` and returns the run-time error code it ended with (0 for none).
  template <typename Dialog>
  int ErrorOf(Dialog dialog) {
    try {
      dialog(*game);
    } catch (const RuntimeError& error) {
      return error.code();
    }
    return 0;
  }
};

TEST_F(SavedGamesTest, NewGameInSlotThreeIsTheTenLinesByteForByte) {
  Type({Char('0'), Char('6'), Char('9'), kEsc, kEnter, Char('x'), Char('S'), Char('3')});
  ShotsAt({0});
  SaveGame(*game);
  EXPECT_EQ(ReadFileText(Saved() / "3.gsv"), kNewGameFile);
  EXPECT_EQ(std::filesystem::directory_iterator(Saved())->path().filename(), "3.gsv");
  EXPECT_EQ(TextAt(Shot(0), 2, 2, 19), "Select a save slot:");
  EXPECT_EQ(TextAt(Shot(0), 3, 2, 5), "1 - 5");
  ASSERT_TRUE(sleepShot);
  EXPECT_EQ(TextAt(*sleepShot, 2, 2, 38), "Your game has been saved in save slot:");
  EXPECT_EQ(TextAt(*sleepShot, 3, 1, 4), "?3  ");
  EXPECT_EQ(TextAt(*sleepShot, 3, 3, 4), "    ");  // the rest of "1 - 5" was erased
  EXPECT_EQ(platform->files.CurrentDirectory(), dir.path());
  EXPECT_EQ(sleeps, 1);
  EXPECT_FALSE(TextAt(hardware, 2, 2, 4) == "Your");  // the view is back
}

TEST_F(SavedGamesTest, LoadRestoresTheSavedFieldsAndKeepsTheOthers) {
  GameState& state = game->state;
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

  sleepShot.reset();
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
  EXPECT_EQ(game->state, saved);
}

TEST_F(SavedGamesTest, SavingOverAnOccupiedSlotReplacesIt) {
  WriteText(Saved() / "2.gsv", std::string(500, 'x'));
  Type({Char('2')});
  SaveGame(*game);
  EXPECT_EQ(ReadFileText(Saved() / "2.gsv"), kNewGameFile);
}

TEST_F(SavedGamesTest, LoadedValuesAreKeptUnchecked) {
  WriteText(Saved() / "4.gsv", "500\r\n-300\r\n9\r\n1\r\n2\r\n3\r\n4\r\nA\r\nB\r\n-1234\r\n");
  Type({Char('4')});
  LoadGame(*game);
  EXPECT_EQ(game->state.viewX, 500);
  EXPECT_EQ(game->state.viewY, -300);
  EXPECT_EQ(game->state.facing, 9);
  EXPECT_EQ(game->state.weaponName, "B");
}

TEST_F(SavedGamesTest, BadFilesEndWithTheRunTimeError) {
  const struct {
    const char* content;  // nullptr: no file in the slot
    int code;
  } cases[] = {
      {nullptr, kFileNotFound},
      {" 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\nA\r\nB\r\n", kInputPastEndOfFile},
      {" 1 \r\n 40000 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\nA\r\nB\r\n 0 \r\n", kOverflow},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(Saved() / "1.gsv");
    if (c.content) WriteText(Saved() / "1.gsv", c.content);
    game->state.viewX = 27;
    Type({Char('1')});
    EXPECT_EQ(ErrorOf(LoadGame), c.code);
    // The failure leaves the program inside "saved"; items read before it are in place.
    EXPECT_EQ(platform->files.CurrentDirectory(), Saved());
    if (c.content) {
      EXPECT_EQ(game->state.viewX, 1);
    }
    platform->files.AbandonAll();
    platform->files.ChangeDirectory("..");
  }
  EXPECT_EQ(game->state.weaponName, "B");  // the nine-line file got as far as the names
  EXPECT_EQ(sleeps, 0);
}

TEST_F(SavedGamesTest, MissingSavedDirectoryFailsBeforeTheDialogIsDrawn) {
  std::filesystem::remove_all(Saved());
  const auto view = hardware.screen;
  for (void (*dialog)(Game&) : {SaveGame, LoadGame}) {
    Type({Char('1')});
    EXPECT_EQ(ErrorOf(dialog), kPathNotFound);
    EXPECT_EQ(hardware.screen, view);
    EXPECT_EQ(platform->files.CurrentDirectory(), dir.path());
    hardware.keys.Clear();
  }
}

// Makes a directory refuse new files while it lives: by its permissions, or (for root, whom
// permissions do not stop) by the immutable attribute.
class ReadOnlyDirectory {
 public:
  explicit ReadOnlyDirectory(const std::filesystem::path& path) : path_(path) {
    if (geteuid() != 0) {
      std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
      active_ = true;
    } else {
      active_ = SetImmutable(true);
    }
  }
  ~ReadOnlyDirectory() {
    if (!active_) return;
    if (geteuid() != 0) std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    else SetImmutable(false);
  }
  bool active() const { return active_; }

 private:
  bool SetImmutable(bool on) {
    const int fd = open(path_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return ok;
  }
  std::filesystem::path path_;
  bool active_ = false;
};

TEST_F(SavedGamesTest, AFailedSaveKeepsTheGameThatWasInTheSlot) {
  const std::string earlier = " 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\nA\r\nB\r\n 0 \r\n";
  WriteText(Saved() / "3.gsv", earlier);
  int code = 0;
  {
    ReadOnlyDirectory readOnly(Saved());
    if (!readOnly.active()) GTEST_SKIP() << "cannot make a directory read-only here";
    Type({Char('3')});
    code = ErrorOf(SaveGame);
    platform->files.AbandonAll();
  }
  EXPECT_EQ(code, kPathFileAccessError);
  EXPECT_EQ(ReadFileText(Saved() / "3.gsv"), earlier);
  EXPECT_EQ(sleeps, 0);
}

}  // namespace
}  // namespace tileeng::testing
