// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/game_directory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "support/game_fixture.h"

namespace tileeng {
namespace {

namespace fs = std::filesystem;

// Lays out a pretend installation under a temporary root. The helpers only name paths; each test
// creates just the directories it wants found.
class GameDirectoryTest : public ::testing::Test {
 protected:
  // prefix/bin holds the program; prefix/bin/game the built game; prefix/share/tileeng/game the installed one.
  fs::path Bin() const { return root_.path() / "prefix" / "bin"; }
  fs::path Built() const { return Bin() / "game"; }
  fs::path Installed() const { return root_.path() / "prefix" / "share" / "tileeng" / "game"; }
  // Leaves the --data and environment choices unset, so a test adds them only when it needs them.
  GameDirectorySearch Search() const {
    GameDirectorySearch search;
    search.executableDirectory = Bin();
    search.userDataDirectory = root_.path() / "user";
    return search;
  }

  testing::TempDir root_;
};

// All four candidates exist at the start, so only priority decides. Each step then removes the
// current winner and expects the next in line.
TEST_F(GameDirectoryTest, DataOptionThenEnvironmentThenBuildTreeThenInstalled) {
  fs::create_directories(Built());
  fs::create_directories(Installed());
  fs::create_directories(root_.path() / "d");
  fs::create_directories(root_.path() / "e");

  GameDirectorySearch search = Search();
  search.dataOption = root_.path() / "d";
  search.environment = root_.path() / "e";
  EXPECT_EQ(FindGameDirectory(search)->path, root_.path() / "d");

  search.dataOption.reset();
  EXPECT_EQ(FindGameDirectory(search)->path, root_.path() / "e");

  search.environment.reset();
  auto built = FindGameDirectory(search);
  EXPECT_EQ(built->path, Built());

  fs::remove_all(Built());
  auto installed = FindGameDirectory(search);
  ASSERT_TRUE(installed) << installed.error().message;
  // Compares the directories themselves, not their spelling, so a path that reaches the same place
  // another way also passes.
  EXPECT_TRUE(fs::equivalent(installed->path, Installed()));
}

// A named directory keeps its own "saved"; the build tree's and the installed game keep theirs
// in the user's data folder, and without one refuse to save rather than write their own.
TEST_F(GameDirectoryTest, OnlyANamedDirectoryKeepsItsOwnSavedGames) {
  fs::create_directories(Built());
  fs::create_directories(Installed());
  const fs::path userSaved = root_.path() / "user" / "saved";
  enum Found { kNamed, kBuilt, kInstalled };
  const struct {
    Found found;
    bool userFolder;
    // Empty when the search names no separate folder for saved games.
    std::optional<fs::path> savedDirectory;
    bool refused;
  } cases[] = {
      {kNamed, true, std::nullopt, false},  {kNamed, false, std::nullopt, false},
      {kBuilt, true, userSaved, false},     {kBuilt, false, std::nullopt, true},
      {kInstalled, true, userSaved, false}, {kInstalled, false, std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.found) + (c.userFolder ? " with" : " without") + " a user data folder");
    // The built directory would win over the installed one, so it is removed. It is not made
    // again, so the installed cases must come last in the table.
    if (c.found == kInstalled) fs::remove_all(Built());
    GameDirectorySearch search = Search();
    // Names the installed directory on purpose: the same place keeps its own saves when named but
    // not when found by the search, so how it was chosen decides.
    if (c.found == kNamed) search.dataOption = Installed();
    if (!c.userFolder) search.userDataDirectory.reset();
    auto found = FindGameDirectory(search);
    ASSERT_TRUE(found) << found.error().message;
    EXPECT_EQ(found->savedDirectory, c.savedDirectory);
    // A refusal is set exactly when a found game has no user folder to save in; a named directory
    // needs none.
    EXPECT_EQ(found->savesRefused.has_value(), c.refused);
    if (c.refused) {
      EXPECT_EQ(*found->savesRefused,
                "no folder for saved games: neither XDG_DATA_HOME nor HOME names an absolute directory");
    }
  }
}

TEST_F(GameDirectoryTest, AUserSavedFolderThatCannotBeMadeRefusesSavesAndSaysWhy) {
  fs::create_directories(Built());
  // A plain file called "user" makes it impossible to create "user/saved" below it.
  testing::WriteText(root_.path() / "user", "a file where the data folder should be");
  auto found = FindGameDirectory(Search());
  ASSERT_TRUE(found) << found.error().message;
  // The search only picks the folder; this call tries to make it. On failure it clears the saved
  // directory and records the reason, while the game itself stays found.
  PrepareSavedGames(*found);
  EXPECT_FALSE(found->savedDirectory);
  ASSERT_TRUE(found->savesRefused);
  // Tests the start only, because the system's own reason follows the colon.
  EXPECT_EQ(found->savesRefused->rfind(
                "cannot make the saved-games directory " + (root_.path() / "user" / "saved").string() + ": ", 0),
            0u)
      << *found->savesRefused;
}

TEST_F(GameDirectoryTest, ANamedDirectoryMustBeADirectoryAndNothingFoundSaysWhereItLooked) {
  // A usable built game is present during the named cases, so these errors also show that a bad
  // name does not fall back to the next candidate.
  fs::create_directories(Built());
  testing::WriteText(root_.path() / "a file", "");
  // An unexpected success becomes "found" and the path, so a failed comparison shows which
  // directory was picked.
  auto failure = [](const GameDirectorySearch& search) {
    auto found = FindGameDirectory(search);
    return found ? std::string("found ") + found->path.string() : found.error().message;
  };
  GameDirectorySearch search = Search();
  search.dataOption = root_.path() / "nowhere";
  EXPECT_EQ(failure(search), "the game directory " + search.dataOption->string() + " given by --data does not exist");
  search.dataOption = root_.path() / "a file";
  EXPECT_EQ(failure(search),
            "the game directory " + search.dataOption->string() + " given by --data is not a directory");

  // A name from outside is shown with its control bytes escaped: it cannot write over the line.
  search.dataOption = root_.path() / "no\rwhere\x1b[2J";
  // The carriage return must appear as the four characters \x0D and the escape byte as \x1B, while
  // the printable "[2J" stays as it is.
  EXPECT_EQ(failure(search), "the game directory " + (root_.path() / "no\\x0Dwhere\\x1B[2J").string() +
                                 " given by --data does not exist");

  search.dataOption.reset();
  search.environment = root_.path() / "nowhere";
  EXPECT_EQ(failure(search),
            "the game directory " + search.environment->string() + " given by TILEENG_DATA does not exist");

  search.environment.reset();
  // With the last candidate gone, the message must at least mention the built path it tried.
  fs::remove_all(Built());
  EXPECT_NE(failure(search).find(Built().string()), std::string::npos) << failure(search);
}

// Covers the three outcomes of the copy: 1.gsv is missing and gets copied, 2.gsv exists and is
// kept, and the temporary file is passed over.
TEST_F(GameDirectoryTest, PreparingTheUserSavedDirectoryCopiesOnlyMissingGames) {
  testing::WriteText(Installed() / "Saved" / "1.gsv", "shipped 1");  // a DOS name: any case
  testing::WriteText(Installed() / "Saved" / "2.gsv", "shipped 2");
  testing::WriteText(Installed() / "Saved" / ".3.gsv.1234-1.tmp", "half a save");
  // This is mode 0640. Others get no access, so a copy made with the common default of 0644 would
  // be noticed.
  const fs::perms shippedPerms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(Installed() / "Saved" / "1.gsv", shippedPerms);
  const fs::path user = root_.path() / "user" / "saved";
  // Must be written before the preparation, so that the shipped 2.gsv meets an existing game.
  testing::WriteText(user / "2.gsv", "mine");
  Status prepared = PrepareSavedDirectory(Installed(), user);
  ASSERT_TRUE(prepared) << prepared.error().message;
  EXPECT_FALSE(fs::exists(user / ".3.gsv.1234-1.tmp")) << "a save's temporary is no game";

  auto read = [](const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(read(user / "1.gsv"), "shipped 1");
  EXPECT_EQ(fs::status(user / "1.gsv").permissions(), shippedPerms) << "a copy keeps the game's permissions";
  EXPECT_EQ(read(user / "2.gsv"), "mine");
}

}  // namespace
}  // namespace tileeng
