// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/dos_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/locations.h"
#include "raised_error.h"
#include "support/game_fixture.h"
#include "support/unprivileged.h"

namespace tileeng {
namespace {

namespace fs = std::filesystem;
using testing::RaisedCode;
using testing::RaisedError;
using testing::TempDir;
using testing::WriteText;

// Exercises DOS path handling in two layers: dos::Split cuts a path into names without looking at
// the disk, and Files resolves such paths against real directories. The fixture builds a small
// tree in a temporary directory and starts Files there, so that directory acts as the root for
// paths with a leading separator. Tests move about with ChangeDirectory and compare Current with
// canonical host paths. Each move starts from where the last one ended, so the order of calls
// within a test matters.
TEST(DosPath, SplitsAtEitherSeparator) {
  dos::SplitPath split = dos::Split("images\\backgrnd\\");
  EXPECT_FALSE(split.absolute);
  EXPECT_TRUE(split.endsWithSeparator);
  EXPECT_EQ(split.names, (std::vector<std::string>{"images", "backgrnd"}));
  // The doubled slash yields no empty name, and .. is kept as a name instead of being resolved.
  split = dos::Split("\\a//b\\..");
  EXPECT_TRUE(split.absolute);
  EXPECT_FALSE(split.endsWithSeparator);
  EXPECT_EQ(split.names, (std::vector<std::string>{"a", "b", ".."}));
  EXPECT_TRUE(dos::Split("").names.empty());
}

struct DirectoryTest : ::testing::Test {
  TempDir dir;
  Hardware hardware;
  // Must stay below dir and hardware, which its constructor takes: members are built in
  // declaration order and destroyed in reverse.
  Files files{hardware, dir.path()};
  fs::path images;
  fs::path backgrnd;

  void SetUp() override {
    fs::create_directories(dir.path() / "images" / "backgrnd");
    fs::create_directories(dir.path() / "maps");
    fs::create_directories(dir.path() / "saved");
    // fs::canonical fails on a missing path, so this follows the creation. It also resolves
    // symbolic links, so a linked temporary directory does not upset the comparisons.
    images = fs::canonical(dir.path() / "images");
    backgrnd = fs::canonical(dir.path() / "images" / "backgrnd");
  }
  fs::path Current() const { return fs::canonical(files.CurrentDirectory()); }
};

TEST_F(DirectoryTest, TheGamesDirectoryChangesFindTheirDirectories) {
  const fs::path start = Current();
  const fs::path processDirectory = fs::current_path();
  files.ChangeDirectory("Images");
  EXPECT_EQ(Current(), images);
  files.ChangeDirectory("..");
  EXPECT_EQ(Current(), start);
  files.ChangeDirectory("images\\backgrnd\\");
  EXPECT_EQ(Current(), backgrnd);
  files.ChangeDirectory("..");
  files.ChangeDirectory("..");
  EXPECT_EQ(Current(), start);
  files.ChangeDirectory("images\\backgrnd");
  // From backgrnd the first .. gives images, the dot stays there, and the last .. gives the start
  // directory.
  files.ChangeDirectory("..\\.\\..");
  EXPECT_EQ(Current(), start);
  files.ChangeDirectory("maps\\");
  files.ChangeDirectory("..");
  files.ChangeDirectory("SAVED");
  EXPECT_EQ(Current(), fs::canonical(dir.path() / "saved"));
  files.ChangeDirectory("../IMAGES/BackGrnd");
  EXPECT_EQ(Current(), backgrnd);
  // The leading separator means the start directory, neither the host's root nor the current
  // backgrnd.
  files.ChangeDirectory("\\maps");
  EXPECT_EQ(Current(), fs::canonical(dir.path() / "maps"));
  EXPECT_EQ(fs::current_path(), processDirectory) << "the process keeps its own directory";
}

TEST_F(DirectoryTest, MissingDirectoriesAreRefusedAndTheDirectoryStays) {
  WriteText(dir.path() / "maps" / "main1.map", "1\r\n");
  files.ChangeDirectory("images");
  // Seen from images: a missing name, a missing name below an existing directory, a climb above
  // the start directory, a path ending at a file, and an empty path.
  const char* refused[] = {"nothere", "backgrnd\\x", "..\\..", "..\\maps\\main1.map", ""};
  for (const char* path : refused) {
    auto error = RaisedError([&] { files.ChangeDirectory(path); });
    ASSERT_TRUE(error.has_value()) << path;
    EXPECT_EQ(error->code(), kPathNotFound) << path;
    EXPECT_EQ(error->where().offset, loc::kChangeDirectory.offset);
    EXPECT_EQ(Current(), images) << path;
  }
}

TEST_F(DirectoryTest, AnExactNameWinsOverOthersOfAnotherCase) {
  // The two names are separate directories only where the host file system tells case apart.
  fs::create_directories(dir.path() / "Data");
  fs::create_directories(dir.path() / "DATA");
  WriteText(dir.path() / "Data" / "which", "");
  files.ChangeDirectory("Data");
  EXPECT_EQ(Current(), fs::canonical(dir.path() / "Data"));
  files.ChangeDirectory("..");
  files.ChangeDirectory("data");  // no exact match: the first in name order
  // DATA sorts before Data because 'A' (65) is less than 'a' (97).
  EXPECT_EQ(Current(), fs::canonical(dir.path() / "DATA"));
}

TEST_F(DirectoryTest, AFileOfTheSameNameDoesNotHideADirectory) {
  // The exact match is a file here, so the search has to pass over it and settle for images in
  // another case.
  WriteText(dir.path() / "IMAGES", "not a directory");
  files.ChangeDirectory("IMAGES");
  EXPECT_EQ(Current(), images);
}

TEST_F(DirectoryTest, FileNamesMatchWithoutRegardToCase) {
  WriteText(dir.path() / "saved" / "1.gsv", " 5 \r\n");
  files.OpenFile("SAVED\\1.GSV", 1, FileMode::Input);
  EXPECT_EQ(files.ReadIntegerItem(1), 5);
  files.CloseFile(1);
  files.ChangeDirectory("Saved");
  files.OpenFile("1.Gsv", 1, FileMode::Output);  // replaces the file of that name
  files.PrintToFile(1, int16_t{6});
  files.CloseFile(1);
  // The output went to the existing entry 1.gsv, so no second file differing only in case
  // appeared.
  EXPECT_FALSE(fs::exists(dir.path() / "saved" / "1.Gsv"));
  files.OpenFile("1.gsv", 1, FileMode::Input);
  EXPECT_EQ(files.ReadIntegerItem(1), 6);
  files.CloseFile(1);
}

TEST_F(DirectoryTest, AMappedDirectoryStandsInForTheGamesOwn) {
  TempDir elsewhere;
  WriteText(elsewhere.path() / "3.gsv", " 3 \r\n");
  files.MapDirectory("saved", elsewhere.path());
  files.ChangeDirectory("Saved\\");
  EXPECT_EQ(Current(), fs::canonical(elsewhere.path()));
  files.OpenFile("3.GSV", 1, FileMode::Input);
  EXPECT_EQ(files.ReadIntegerItem(1), 3);
  files.CloseFile(1);
  // From the mapped directory, .. returns to the game's start directory and not to the host parent
  // of elsewhere.
  files.ChangeDirectory("..");
  EXPECT_EQ(Current(), fs::canonical(dir.path()));
  files.OpenFile("saved\\4.gsv", 1, FileMode::Output);
  files.CloseFile(1);
  EXPECT_TRUE(fs::exists(elsewhere.path() / "4.gsv"));
  EXPECT_FALSE(fs::exists(dir.path() / "saved" / "4.gsv"));
  // Only directly inside the start directory.
  files.ChangeDirectory("images");
  // From images the name means images\saved, which does not exist, so the mapping must not apply.
  EXPECT_EQ(RaisedCode([&] { files.ChangeDirectory("saved"); }), kPathNotFound);
}

TEST_F(DirectoryTest, AnUnsearchableDirectoryIsAnAccessError) {
  // Read permission without execute lets the host list the directory but not enter it.
  fs::permissions(dir.path() / "maps", fs::perms::owner_read);
  testing::AsUnprivilegedUser(
      [&] { EXPECT_EQ(RaisedCode([&] { files.ChangeDirectory("maps"); }), kPathFileAccessError); });
  fs::permissions(dir.path() / "maps", fs::perms::owner_all);
}

}  // namespace
}  // namespace tileeng
