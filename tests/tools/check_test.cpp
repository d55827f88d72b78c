// SPDX-License-Identifier: GPL-2.0-or-later
// The check finds each kind of fault in a game directory and names the file with it; it
// passes on a directory just built and on the game's own.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "tool_fixture.h"
#include "tools/asset_files.h"
#include "tools/game_check.h"

namespace tileeng::datatool::testing {
namespace {

using tileeng::testing::MapText;
namespace fs = std::filesystem;

// Damages copies of a good game directory and tests that the check command reports the damage
// under the right path. One good game is built for the whole suite and shared through a static
// pointer; tests copy it and change the copy, so their order does not matter. The small functions
// after the class each return a Fault, a function that does one kind of damage to the game
// directory it is given. The main table pairs faults with messages, and the later tests count
// problems, feed in random bytes, and tell warnings from problems.
class Check : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Held by pointer so that the folder exists from here until TearDownTestSuite deletes it,
    // which also removes it from disk.
    pristine_ = new TempDir;
    WriteSources(pristine_->path() / "src");
    ToolRun run = RunTool({"build", (pristine_->path() / "src").string(), (pristine_->path() / "game").string()});
    ASSERT_EQ(run.status, 0) << run.err;
  }
  static void TearDownTestSuite() {
    delete pristine_;
    pristine_ = nullptr;
  }
  // Shared by the tests, so it is for copying from; a change made here would reach every test that
  // runs later.
  static fs::path Pristine() { return pristine_->path() / "game"; }

  static TempDir* pristine_;
};

TempDir* Check::pristine_ = nullptr;

using Fault = std::function<void(const fs::path& game)>;

Fault Remove(fs::path relative) {
  // Works for a file and for a whole directory. A path that does not exist is no error to
  // remove_all, so a misspelt one would show up as a game that still passes.
  return [=](const fs::path& game) { fs::remove_all(game / relative); };
}
Fault Rename(fs::path from, fs::path to) {
  return [=](const fs::path& game) { fs::rename(game / from, game / to); };
}
Fault Write(fs::path relative, std::vector<uint8_t> bytes) {
  // Replaces the whole file. The bytes are written as they are, so a caller that wants a block
  // header has to put it in.
  return [=](const fs::path& game) { WriteBytes(game / relative, bytes); };
}
// Takes raw text, for maps whose counts and codes disagree. "3, 3" followed by five codes is 7
// items, where 2 + 3 * 3 = 11 are announced.
Fault WriteMap(std::string text) {
  return [=](const fs::path& game) { WriteText(game / "maps" / "main1.map", text); };
}
// MapText derives the two counts from the rows, so these maps are well formed and fail for their
// codes or their size.
Fault WriteMapRows(std::vector<std::vector<int>> rows) { return WriteMap(MapText(rows)); }
Fault Truncate(fs::path relative, size_t size) {
  // Cuts the file but leaves its header, which goes on announcing the full body length.
  return [=](const fs::path& game) { fs::resize_file(game / relative, size); };
}
// Changes one byte of a file.
Fault Poke(fs::path relative, size_t at, uint8_t value) {
  // The offset counts from the start of the file, header included. In a hero picture 7 + 4 + 16 +
  // 2 = 29 skips the block header, the two size fields and one row of 16, and so hits x 2, y 1. In
  // zk.pal 7 + 4 * 3 + 1 = 20 is the second value of colour 3.
  return [=](const fs::path& game) {
    std::vector<uint8_t> bytes = ReadAll(game / relative);
    bytes.at(at) = value;
    WriteBytes(game / relative, bytes);
  };
}

// Grass can be entered, so size alone can make such a map faulty: 40 rows of 92 columns give 40
// cells in column 92, one past the limit. Rows come first here, but GrassWith takes the column
// first.
std::vector<std::vector<int>> Grass(int rows, int columns) {
  return std::vector<std::vector<int>>(rows, std::vector<int>(columns, 1));
}
std::vector<std::vector<int>> GrassWith(int column, int row, int code) {
  // 40 x 40 is large enough to hold the start cell at column 37, row 36, and small enough to keep
  // within the limits for enterable cells.
  auto rows = Grass(40, 40);
  rows.at(row - 1).at(column - 1) = code;
  return rows;
}

std::vector<uint8_t> Image(std::vector<uint8_t> body) { return MakeBlockFile(0, 0, body); }
std::vector<uint8_t> SpriteBody(int widthBits, int height) {
  // Width in bits and height, each as two bytes with the low one first; a good image has 128 bits,
  // 16 pixels of 8 bits, and height 16.
  std::vector<uint8_t> body = {uint8_t(widthBits), uint8_t(widthBits >> 8), uint8_t(height), 0};
  // Zeros fill the body up to 4 + 256 bytes whatever size the fields claim, so the length is right
  // and the field itself is what gets reported.
  body.resize(260);
  return body;
}

TEST_F(Check, ReportsEachFaultWithItsPath) {
  // Has the full length of a picture body, so the cases that use it fail for the address in the
  // header.
  const std::vector<uint8_t> picturePixels(64000 + 768, 0);
  struct Case {
    const char* fault;
    Fault breakGame;
    // Starts with the path inside the game directory; the loop puts the directory in front.
    std::string expected;
  } cases[] = {
      {"image missing", Remove("Images/grass1.mdt"), "Images/grass1.mdt: missing"},
      {"image in another case", Rename("Images/Castlet1.mdt", "Images/castlet1.mdt"),
       "Images/Castlet1.mdt: misnamed: found \"castlet1.mdt\""},
      {"image directory missing", Remove("Images"), "Images: missing directory"},
      {"image directory in another case", Rename("Images", "IMAGES"),
       "Images: misnamed: found \"IMAGES\", the game's name is \"Images\""},
      {"image cut short", Truncate("Images/tree1.mdt", 100),
       "Images/tree1.mdt: file ends inside its body: 100 bytes, the header announces"},
      {"image shorter than a header", Write("Images/tree1.mdt", {0xFD, 0, 0}), "Images/tree1.mdt: file of 3 bytes"},
      {"image body of 16 bytes", Write("Images/tree1.mdt", Image(std::vector<uint8_t>(16, 0))),
       "Images/tree1.mdt: body length 16, an image has 260"},
      {"image widthBits 16", Write("Images/tree1.mdt", Image(SpriteBody(16, 16))), "Images/tree1.mdt: widthBits 16"},
      {"image height 8", Write("Images/tree1.mdt", Image(SpriteBody(128, 8))), "Images/tree1.mdt: height 8"},
      {"hero picture not 0 under its mask", Poke("Images/guyl1.mdt", 7 + 4 + 16 + 2, 5),
       "Images/guyl1.mdt: not 0 where its mask guyl1m.mdt is 255 (1 pixel(s), the first at x 2, y 1)"},
      {"picture missing", Remove("images/backgrnd/back01.nif"), "images/backgrnd/back01.nif: missing"},
      {"picture stored elsewhere", Write("images/backgrnd/back01.nif", MakeBlockFile(0x1234, 0, picturePixels)),
       "images/backgrnd/back01.nif: stored at 1234:0000, a picture is stored at A000:0000"},
      {"picture at offset 16", Write("images/backgrnd/back01.nif", MakeBlockFile(0xA000, 16, picturePixels)),
       "images/backgrnd/back01.nif: stored at A000:0010"},
      {"picture without palette",
       Write("images/backgrnd/back01.nif", MakeBlockFile(0xA000, 0, std::vector<uint8_t>(64000, 0))),
       "images/backgrnd/back01.nif: body length 64000, a picture has 64768"},
      {"palette missing", Remove("zk.pal"), "zk.pal: missing"},
      {"palette of 768 bytes", Write("zk.pal", MakeBlockFile(0, 0, std::vector<uint8_t>(768, 0))),
       "zk.pal: body length 768, a palette file has 1024 to 1026"},
      {"palette of 1027 bytes", Write("zk.pal", MakeBlockFile(0, 0, std::vector<uint8_t>(1027, 0))),
       "zk.pal: body length 1027"},
      {"palette value 64", Poke("zk.pal", 7 + 4 * 3 + 1, 64), "zk.pal: colour 3 has the value 64"},
      {"map missing", Remove("maps/main1.map"), "maps/main1.map: missing"},
      {"map directory missing", Remove("maps"), "maps: missing directory"},
      {"map ends too soon", WriteMap("3\r\n3\r\n1,1,1\r\n1,1\r\n"),
       "maps/main1.map: the file ends too soon: 7 of 11 items (3 rows of 3 codes)"},
      {"map empty", WriteMap(""), "maps/main1.map: the file ends too soon, before the number of rows"},
      {"map of 0 rows", WriteMap("0\r\n5\r\n"), "maps/main1.map: 0 rows, a map has 1 to 100"},
      {"map of 101 rows", WriteMap("101\r\n5\r\n"), "maps/main1.map: 101 rows"},
      {"map of 101 columns", WriteMap("5\r\n101\r\n"), "maps/main1.map: 101 columns"},
      {"map code out of range", WriteMap("1\r\n2\r\n1,40000\r\n"),
       "maps/main1.map: the code of column 2, row 1 is outside -32768"},
      {"map code 21", WriteMapRows(GrassWith(5, 6, 21)),
       "maps/main1.map: tile code 21 has no image (1 cell(s), the first at column 5, row 6)"},
      {"map code 23", WriteMapRows(GrassWith(8, 2, 23)), "maps/main1.map: tile code 23 has no image"},
      {"map code -12", WriteMapRows(GrassWith(8, 2, -12)), "maps/main1.map: tile code -12 has no image"},
      {"map enterable past column 91", WriteMapRows(Grass(40, 92)),
       "maps/main1.map: enterable cell at column 92, row 1 lies outside columns 1 to 91 and rows 1 to 95, where "
       "the view could leave the grid (40 such cell(s))"},
      {"map enterable past row 95", WriteMapRows(Grass(100, 40)), "maps/main1.map: enterable cell at column 1, row 96"},
      {"start cell blocked", WriteMapRows(GrassWith(37, 36, -1)),
       "maps/main1.map: the start cell (column 37, row 36) holds code -1, which cannot be entered"},
      {"a pond without a shore", WriteMapRows(GrassWith(5, 5, 0)),
       "maps/main1.map: column 5, row 5: code 0 (water1) shows water along its top edge, where code 1 (grass1) "
       "above it shows land: water must meet water"},
      {"start cell off the map", WriteMapRows(Grass(36, 36)),
       "maps/main1.map: the start cell (column 37, row 36) lies outside the 36 x 36 map"},
      {"image a link to itself",
       [](const fs::path& game) {
         fs::remove(game / "Images" / "grass1.mdt");
         // The relative target is looked up in the link's own folder, so the link leads to itself
         // and the system gives up with the error text quoted below.
         fs::create_symlink("grass1.mdt", game / "Images" / "grass1.mdt");
       },
       "Images/grass1.mdt: the game cannot look it up: Too many levels of symbolic links"},
      {"image directory a link to itself",
       [](const fs::path& game) {
         // The folder has files in it, and fs::remove would throw on a directory that is not
         // empty.
         fs::remove_all(game / "Images");
         fs::create_symlink("Images", game / "Images");
       },
       "Images: the game cannot look it up: Too many levels of symbolic links"},
      {"saved missing", Remove("saved"), "saved: missing directory"},
      {"saved is a file",
       [](const fs::path& game) {
         // Plain remove is enough, as the build leaves this folder empty. The name then exists but
         // belongs to a file.
         fs::remove(game / "saved");
         WriteText(game / "saved", "");
       },
       "saved: not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    TempDir dir;
    const fs::path game = dir.path() / "game";
    // A fresh copy for each case keeps the faults from adding up. Without the recursive option the
    // contents of the subfolders would be left out.
    fs::copy(Pristine(), game, fs::copy_options::recursive);
    c.breakGame(game);
    ToolRun run = RunTool({"check", game.string()});
    EXPECT_EQ(run.status, 1);
    // The check lists problems on standard output, while the build prints its errors to the error
    // stream.
    EXPECT_NE(run.out.find(game.string() + "/" + c.expected), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("ok\n"), std::string::npos);
  }
}

// The 47 images are all gone with their folder; the list should name the cause once. Calling
// CheckGameDirectory directly gives the problems as a list that can be counted.
TEST_F(Check, AMissingDirectoryIsOneProblemNotOneForEachFile) {
  TempDir dir;
  fs::copy(Pristine(), dir.path() / "game", fs::copy_options::recursive);
  fs::remove_all(dir.path() / "game" / "Images");
  std::vector<std::string> problems = CheckGameDirectory(dir.path() / "game");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], (dir.path() / "game" / "Images").string() + ": missing directory");
}

TEST_F(Check, EveryProblemOfABadDirectoryIsListed) {
  TempDir dir;
  const fs::path game = dir.path() / "game";
  fs::copy(Pristine(), game, fs::copy_options::recursive);
  fs::remove(game / "zk.pal");
  fs::remove(game / "Images" / "water1.mdt");
  fs::remove_all(game / "saved");
  // One problem each for the palette, the image and the saved folder, so a problem found early
  // does not end the check.
  EXPECT_EQ(CheckGameDirectory(game).size(), 3u);
  // With no directory at all there is again a single entry, not one for each part of a game.
  EXPECT_EQ(CheckGameDirectory(dir.path() / "none"),
            std::vector<std::string>{(dir.path() / "none").string() + ": no such directory"});
}

TEST_F(Check, GarbageFilesAreReportedNotFatal) {
  TempDir dir;
  const fs::path game = dir.path() / "game";
  fs::copy(Pristine(), game, fs::copy_options::recursive);
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(31);
  for (int round = 0; round < 20; ++round) {
    for (const char* file : {"maps/main1.map", "Images/guyd1m.mdt", "zk.pal", "images/backgrnd/back01.nif"}) {
      // The length is 0 to 1999, so empty files and files shorter than a header can occur too.
      std::vector<uint8_t> bytes(random() % 2000);
      for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
      // Even rounds start with the first byte of a BSAVE file, so that the random bytes also reach
      // the reading of the fields after it; odd rounds leave that byte to chance.
      if (round % 2 == 0 && bytes.size() > 7) bytes[0] = 0xFD;
      WriteBytes(game / file, bytes);
    }
    // An exception that escaped the check would fail the test as well, so this line covers both
    // halves of its name.
    EXPECT_FALSE(CheckGameDirectory(game).empty());
  }
}

TEST_F(Check, WarnsOfABattlePictureWhosePanelColoursAreNotTheGames) {
  TempDir dir;
  const fs::path game = dir.path() / "game";
  fs::copy(Pristine(), game, fs::copy_options::recursive);
  const fs::path file = game / "images" / "backgrnd" / "back01.nif";
  const PictureFile original = ParsePictureFile(file, ReadAll(file));
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::array<uint8_t, 3>>> colours;
    // Empty where no warning is expected.
    std::string warning;  // after "PATH: warning: "
  };
  // The cases mark out how far a colour may stray: 8 steps in a channel pass, as with colour 0 at
  // 8 0 8, while colour 27 is reported for blue 45 against 36, a difference of 9 in one channel.
  const Case cases[] = {
      {"as the game's", {}, ""},
      {"8 steps off is near", {{0, {8, 0, 8}}, {29, {40, 56, 50}}}, ""},
      {"blue panels with pink text",
       {{0, {0, 0, 40}}, {15, {63, 40, 50}}, {27, {34, 34, 45}}},
       "the battle panels and their text are drawn in colours 0, 15, 25, 27 and 29 of the picture's palette, and "
       "there colour 0 is 0 0 40 (zk.pal: 0 0 0), colour 15 is 63 40 50 (zk.pal: 63 63 63), colour 27 is 34 34 45 "
       "(zk.pal: 34 34 36)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts again from the unchanged picture, so the colours of one case do not stay for the
    // next.
    PictureFile picture = original;
    // The palette has three bytes a colour, so colour 27 starts at byte 81.
    for (const auto& [colour, rgb] : c.colours) std::copy(rgb.begin(), rgb.end(), picture.palette.begin() + 3 * colour);
    WriteBytes(file, MakePictureFile(picture.pixels, picture.palette));
    ToolRun run = RunTool({"check", game.string()});
    EXPECT_EQ(run.status, 0) << "a warning is no problem";
    // Compares the complete output: the warning line if there is one, then the ok that a game with
    // warnings still gets.
    EXPECT_EQ(run.out, (c.warning.empty() ? "" : file.string() + ": warning: " + c.warning + "\n") + "ok\n");
  }
}

TEST_F(Check, PassesOnTheBuiltGame) {
  const fs::path game = TILEENG_BINARY_DIR "/game";
  // The game's own directory is a product of the build and may not be there yet; the test is then
  // skipped, not failed.
  if (!fs::exists(game)) GTEST_SKIP() << "no game directory built at " << game;
  ToolRun run = RunTool({"check", game.string()});
  EXPECT_EQ(run.status, 0) << run.out;
  // Equality also rules out warnings, which the status would not show.
  EXPECT_EQ(run.out, "ok\n");
}

}  // namespace
}  // namespace tileeng::datatool::testing
