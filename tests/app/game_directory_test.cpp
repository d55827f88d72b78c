#include <gtest/gtest.h>

#include "app/game_directory.h"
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
  std::string error;

  GameDirectorySearch search = Search();
  search.dataOption = root_.path() / "d";
  search.environment = root_.path() / "e";
  EXPECT_EQ(FindGameDirectory(search, &error)->path, root_.path() / "d");

  search.dataOption.reset();
  EXPECT_EQ(FindGameDirectory(search, &error)->path, root_.path() / "e");

  search.environment.reset();
  auto built = FindGameDirectory(search, &error);
  EXPECT_EQ(built->path, Built());
  EXPECT_FALSE(built->savedDirectory) << "the build tree saves into its own game directory";

  fs::remove_all(Built());
  auto installed = FindGameDirectory(search, &error);
  ASSERT_TRUE(installed) << error;
  EXPECT_TRUE(fs::equivalent(installed->path, Installed()));
  EXPECT_EQ(installed->savedDirectory, root_.path() / "user" / "saved");
}

TEST_F(GameDirectoryTest, ANamedDirectoryMustExistAndNothingFoundSaysWhereItLooked) {
  fs::create_directories(Built());
  std::string error;
  GameDirectorySearch search = Search();
  search.dataOption = root_.path() / "nowhere";
  EXPECT_FALSE(FindGameDirectory(search, &error));
  EXPECT_NE(error.find("--data"), std::string::npos) << error;

  search.dataOption.reset();
  search.environment = root_.path() / "nowhere";
  EXPECT_FALSE(FindGameDirectory(search, &error));
  EXPECT_NE(error.find("TILEENG_DATA"), std::string::npos) << error;

  search.environment.reset();
  fs::remove_all(Built());
  EXPECT_FALSE(FindGameDirectory(search, &error));
  EXPECT_NE(error.find(Built().string()), std::string::npos) << error;
}

TEST_F(GameDirectoryTest, PreparingTheUserSavedDirectoryCopiesOnlyMissingGames) {
  testing::WriteText(Installed() / "saved" / "1.gsv", "shipped 1");
  testing::WriteText(Installed() / "saved" / "2.gsv", "shipped 2");
  const fs::path user = root_.path() / "user" / "saved";
  testing::WriteText(user / "2.gsv", "mine");
  std::string error;
  ASSERT_TRUE(PrepareSavedDirectory(Installed(), user, &error)) << error;

  auto read = [](const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(read(user / "1.gsv"), "shipped 1");
  EXPECT_EQ(read(user / "2.gsv"), "mine");
}

}  // namespace
}  // namespace tileeng
