// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/game_directory.h"

#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace tileeng {
namespace {

namespace fs = std::filesystem;

class GameDirectoryTest : public ::testing::Test {
 protected:
  // prefix/bin holds the program; prefix/bin/game the built game; prefix/share/tileeng/game the installed one.
  fs::path Bin() const { return root_.path() / "prefix" / "bin"; }
  fs::path Built() const { return Bin() / "game"; }
  fs::path Installed() const { return root_.path() / "prefix" / "share" / "tileeng" / "game"; }
  GameDirectorySearch Search() const {
    GameDirectorySearch search;
    search.executableDirectory = Bin();
    search.userDataDirectory = root_.path() / "user";
    return search;
  }

  testing::TempDir root_;
};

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
  EXPECT_FALSE(built->savedDirectory) << "the build tree saves into its own game directory";

  fs::remove_all(Built());
  auto installed = FindGameDirectory(search);
  ASSERT_TRUE(installed) << installed.error().message;
  EXPECT_TRUE(fs::equivalent(installed->path, Installed()));
  EXPECT_EQ(installed->savedDirectory, root_.path() / "user" / "saved");
}

TEST_F(GameDirectoryTest, ANamedDirectoryMustBeADirectoryAndNothingFoundSaysWhereItLooked) {
  fs::create_directories(Built());
  testing::WriteText(root_.path() / "a file", "");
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

  search.dataOption.reset();
  search.environment = root_.path() / "nowhere";
  EXPECT_EQ(failure(search),
            "the game directory " + search.environment->string() + " given by TILEENG_DATA does not exist");

  search.environment.reset();
  fs::remove_all(Built());
  EXPECT_NE(failure(search).find(Built().string()), std::string::npos) << failure(search);
}

TEST_F(GameDirectoryTest, PreparingTheUserSavedDirectoryCopiesOnlyMissingGames) {
  testing::WriteText(Installed() / "saved" / "1.gsv", "shipped 1");
  testing::WriteText(Installed() / "saved" / "2.gsv", "shipped 2");
  const fs::path user = root_.path() / "user" / "saved";
  testing::WriteText(user / "2.gsv", "mine");
  Status prepared = PrepareSavedDirectory(Installed(), user);
  ASSERT_TRUE(prepared) << prepared.error().message;

  auto read = [](const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(read(user / "1.gsv"), "shipped 1");
  EXPECT_EQ(read(user / "2.gsv"), "mine");
}

}  // namespace
}  // namespace tileeng
