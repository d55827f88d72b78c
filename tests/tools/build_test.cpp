// SPDX-License-Identifier: GPL-2.0-or-later
// Building a game directory from sources: what each file holds, that the result passes the
// check, and that a source error names its file and line and writes nothing.
#include <gtest/gtest.h>

#include <functional>

#include "platform/png_file.h"
#include "tool_fixture.h"
#include "tools/asset_files.h"
#include "tools/file_bytes.h"
#include "tools/map_file.h"
#include "tools/text_lines.h"

namespace tileeng::datatool::testing {
namespace {

// Runs the data tool's build command on a small set of sources in a temporary folder, then reads
// back the bytes it wrote or the errors it printed. The fixture writes good sources before each
// test, and a test may change them before it calls RunBuild, which fills a sibling folder that
// does not exist until then. GoogleTest makes a new fixture object for each test, so no test sees
// another's files. The long table of source errors works apart from the fixture's folder: each
// case gets a folder of its own, good sources, one fault from a small helper function, and a build
// that must fail.
class Build : public ::testing::Test {
 protected:
  void SetUp() override { WriteSources(source()); }
  std::filesystem::path source() const { return dir_.path() / "src"; }
  std::filesystem::path game() const { return dir_.path() / "game"; }
  ToolRun RunBuild() const { return RunTool({"build", source().string(), game().string()}); }
  // Reads the file back from the built game, so RunBuild must have succeeded first.
  ImageFile Image(std::string_view name) const {
    const auto file = game() / "Images" / std::string(name);
    return ParseImageFile(file, ReadAll(file));
  }
  TempDir dir_;
};

// The check command serves as a second opinion on the build's output; the byte tests after it
// cover what the check would not notice, such as a wrong but valid colour.
TEST_F(Build, MakesAGameDirectoryThatPassesTheCheck) {
  ToolRun run = RunBuild();
  ASSERT_EQ(run.status, 0) << run.err;
  run = RunTool({"check", game().string()});
  EXPECT_EQ(run.status, 0) << run.out;
  // The whole output is compared, as a warning would leave the status at 0 but print a line before
  // the ok.
  EXPECT_EQ(run.out, "ok\n");

  // 267 bytes are a 7-byte block header, 4 bytes of width and height, and 16 x 16 = 256 pixels of
  // one byte.
  for (std::string_view name : ImageFileNames())
    EXPECT_EQ(std::filesystem::file_size(game() / "Images" / std::string(name)), 267u) << name;
  // The body is 320 x 200 = 64000 pixels followed by 256 x 3 = 768 palette bytes.
  EXPECT_EQ(std::filesystem::file_size(game() / "images" / "backgrnd" / "back01.nif"), 7u + 64768u);
  EXPECT_TRUE(std::filesystem::is_directory(game() / "saved"));
  EXPECT_TRUE(std::filesystem::is_empty(game() / "saved"));

  // A tile holds its legend's palette indices.
  ImageFile grass = Image("grass1.mdt");
  // The corner has a colour unlike the rest of the tile, so a picture that is shifted or flipped
  // would show here.
  EXPECT_EQ(grass.pixels[0], kCornerColour);
  EXPECT_EQ(grass.pixels[1], SlotColour(SlotOf("grass1.mdt")));
  // A hero picture is 0 where clear; its mask 255 there and 0 under the hero.
  ImageFile picture = Image("guyr2.mdt");
  ImageFile mask = Image("guyr2m.mdt");
  EXPECT_EQ(picture.pixels[0], 0);
  EXPECT_EQ(mask.pixels[0], 255);
  // Index 7 * 16 + 7 = 119 is the pixel at x 7, y 7, counted from 0, which lies inside the hero.
  // Picture and mask are both tested at a clear and at a covered pixel, as the two must agree.
  EXPECT_EQ(picture.pixels[7 * 16 + 7], SlotColour(SlotOf("guyr2.mdt")));
  EXPECT_EQ(mask.pixels[7 * 16 + 7], 0);

  // zk.pal: four bytes a colour, the fourth 0.
  std::vector<uint8_t> pal = ReadAll(game() / "zk.pal");
  ASSERT_EQ(pal.size(), 7u + 1024u);
  // The last two header bytes hold the body length, low byte first: 1024 is stored as 0, 4.
  EXPECT_EQ(pal[5] | (pal[6] << 8), 1024);
  // Both ends of the palette are among the samples. Colour 255 starts at 7 + 4 * 255 = 1027, so
  // its fourth byte is the last of the 1031.
  for (int k : {0, 1, 200, 255}) {
    EXPECT_EQ(pal[7 + 4 * k], FixtureRed(k));
    EXPECT_EQ(pal[7 + 4 * k + 1], FixtureGreen(k));
    EXPECT_EQ(pal[7 + 4 * k + 2], FixtureBlue(k));
    EXPECT_EQ(pal[7 + 4 * k + 3], 0);
  }
}

// A leftover is named after an output: a dot, the output's file name, a dot, two numbers joined by
// a hyphen, and .tmp. The build must delete by this full pattern, since the same folders hold
// files that belong to the player.
TEST_F(Build, RemovesOnlyTheLeftoversOfItsOwnOutputs) {
  ASSERT_EQ(RunBuild().status, 0);
  const std::vector<std::filesystem::path> leftovers = {
      game() / ".zk.pal.4711-0.tmp", game() / "maps" / ".main1.map.4711-1.tmp",
      game() / "Images" / ".grass1.mdt.12-3.tmp", game() / "images" / "backgrnd" / ".back01.nif.9-9.tmp"};
  // Each name misses the pattern in one way: no output is called notes.txt, old.map, 1.gsv or
  // "backup of grass1", and the second name goes on after .tmp.
  const std::vector<std::filesystem::path> kept = {
      game() / ".notes.txt.4711-0.tmp", game() / ".zk.pal.4711-0.tmp.bak", game() / "maps" / ".old.map.1-1.tmp",
      game() / "saved" / ".1.gsv.1-1.tmp", game() / "Images" / ".backup of grass1.999999-1.tmp"};
  for (const auto& file : leftovers) WriteText(file, std::string(65536, 'x'));
  for (const auto& file : kept) WriteText(file, "a player's own");
  // The second build does the cleaning; the first one only put a finished game around the planted
  // files.
  ToolRun run = RunBuild();
  ASSERT_EQ(run.status, 0) << run.err;
  for (const auto& file : leftovers) EXPECT_FALSE(std::filesystem::exists(file)) << file;
  for (const auto& file : kept) EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

TEST_F(Build, WritesTheMapAsRowsColumnsAndCommaSeparatedCodes) {
  WriteText(
      source() / "map.txt",
      "legend: ~ 0\nlegend: . 1\nlegend: C -4\nlegend: G 22\n"
      "# rows 1 to 40, the start cell (37, 36) is grass\n" +
          [] {
            // Three symbols and 37 dots make row 1 as wide as the 40 dots of the other rows; a row
            // of another length would be refused.
            std::string rows = "C.G" + std::string(37, '.') + "\n";
            for (int r = 2; r <= 40; ++r) rows += std::string(40, '.') + "\n";
            return rows;
          }());
  ToolRun run = RunBuild();
  ASSERT_EQ(run.status, 0) << run.err;
  std::string text = ReadTextFile(game() / "maps" / "main1.map");
  // Searching backwards from position 0 can match only at the start, so this asks whether the text
  // begins so. The codes -4, 1 and 22 stand for C, dot and G.
  EXPECT_EQ(text.rfind("40\r\n40\r\n-4,1,22,1,1,", 0), 0u) << text.substr(0, 40);
  // The last six characters show that a row ends in CR LF with no comma after its last code.
  EXPECT_EQ(text.substr(text.size() - 6), ",1,1\r\n");
  MapArea map = ParseMapFile("main1.map", ReadAll(game() / "maps" / "main1.map"));
  EXPECT_EQ(map.rows, 40);
  EXPECT_EQ(map.columns, 40);
  // TileCode takes the column first, then the row. Column 41 lies beyond the 40 columns, and such
  // a cell reads as 0.
  EXPECT_EQ(map.cells.TileCode(3, 1), 22);
  EXPECT_EQ(map.cells.TileCode(41, 1), 0);
}

TEST_F(Build, TakesTheBattlePictureFromTheBackdropPng) {
  PngImage backdrop;
  backdrop.width = 320;
  backdrop.height = 200;
  backdrop.indexed = true;
  backdrop.pixels.assign(64000, 0);
  // Marks the last pixel, 320 * 199 + 319 = 63999, so that lost or shifted rows would be noticed.
  backdrop.pixels[320 * 199 + 319] = 9;
  // PNG colours have 8 bits a channel and the game's have 6. The three channels show that the two
  // low bits are dropped: 130 becomes 32, 255 becomes 63 and 3 becomes 0.
  for (int k = 0; k < 256; ++k) backdrop.palette.insert(backdrop.palette.end(), {uint8_t(k), 255, 3});
  std::filesystem::create_directories(source() / "backdrop");
  Status written = WritePng(source() / "backdrop" / "back01.png", backdrop);
  ASSERT_TRUE(written) << written.error().message;
  ToolRun run = RunBuild();
  ASSERT_EQ(run.status, 0) << run.err;
  const auto file = game() / "images" / "backgrnd" / "back01.nif";
  PictureFile picture = ParsePictureFile(file, ReadAll(file));
  EXPECT_EQ(picture.pixels[63999], 9);
  EXPECT_EQ(picture.palette[3 * 130], 130 >> 2);
  EXPECT_EQ(picture.palette[3 * 130 + 1], 63);
  EXPECT_EQ(picture.palette[3 * 130 + 2], 0);
}

// Replaces line `line` (from 1) of a source file.
std::function<void(const std::filesystem::path&)> SetLine(std::string file, int line, std::string text) {
  // Captures by value, because the returned function runs long after the arguments are gone.
  return [=](const std::filesystem::path& source) {
    std::vector<SourceLine> lines = AllLines(ReadTextFile(source / file));
    // A line number past the end of the file throws here instead of leaving the source unbroken.
    // Replacing a line, not deleting it, keeps the numbers of the lines after it, which the
    // expected messages quote.
    lines.at(line - 1).text = text;
    std::string out;
    for (const SourceLine& l : lines) out += l.text + "\n";
    WriteText(source / file, out);
  };
}

std::function<void(const std::filesystem::path&)> Append(std::string file, std::string text) {
  return [=](const std::filesystem::path& source) { WriteText(source / file, ReadTextFile(source / file) + text); };
}

std::function<void(const std::filesystem::path&)> Map(std::vector<std::string> rows) {
  return [=](const std::filesystem::path& source) { WriteText(source / "map.txt", MapSourceText(rows)); };
}

std::vector<std::string> MapWith(int column, int row, char symbol) {
  std::vector<std::string> grid = FixtureMapRows();
  grid.at(row - 1).at(column - 1) = symbol;
  return grid;
}

TEST_F(Build, ASourceErrorNamesFileAndLineAndWritesNothing) {
  const std::string img = "images/grass1.txt";
  std::vector<std::string> wide = FixtureMapRows(40, 101);
  struct Case {
    const char* fault;
    std::function<void(const std::filesystem::path&)> breakSource;
    // Part of the error output is enough, so an entry may stop before the message does.
    std::string expected;
  } cases[] = {
      {"palette line of three numbers", SetLine("palette.txt", 7, "5 1 2"), "palette.txt:7: expected \"INDEX R G B\""},
      {"palette value 64", SetLine("palette.txt", 7, "5 1 64 2"), "palette.txt:7: colour value '64' is not 0 to 63"},
      {"palette index twice", SetLine("palette.txt", 8, "5 1 1 1"), "palette.txt:8: index 5 already given on line 7"},
      {"palette index 256", SetLine("palette.txt", 8, "256 1 1 1"), "palette.txt:8: index '256' is not 0 to 255"},
      {"palette colour missing", SetLine("palette.txt", 257, "# gone"), "palette.txt: 1 colour(s) missing: 255"},
      {"image row too short", SetLine(img, 9, std::string(15, '.')), "grass1.txt:9: a picture row has 16 characters"},
      {"image character not in legend", SetLine(img, 9, "...x............"),
       "grass1.txt:9: 'x' (column 4) is not in the legend"},
      {"image with 15 rows", SetLine(img, 19, "# no row"), "grass1.txt:18: the picture has 15 rows, it needs 16"},
      {"image with 17 rows", Append(img, std::string(16, '.') + "\n"), "grass1.txt:20: more than 16 picture rows"},
      {"clear in a tile", SetLine(img, 2, "legend: . clear"), "grass1.txt:2: 'clear' is only for hero pictures"},
      {"legend index 256", SetLine(img, 2, "legend: . 256"), "grass1.txt:2: '256' is neither a palette index"},
      {"legend twice", SetLine(img, 3, "legend: . 5"), "grass1.txt:3: legend '.' already defined on line 2"},
      {"legend of two characters", SetLine(img, 3, "legend: cc 5"), "grass1.txt:3: a legend line is"},
      {"image source missing", [](const std::filesystem::path& s) { std::filesystem::remove(s / "images/tree1.txt"); },
       "images/tree1.txt: missing"},
      {"image source spelt otherwise",
       [](const std::filesystem::path& s) {
         // Changes nothing but the case of one letter, so the fault exists only on a file system
         // that tells the two names apart.
         std::filesystem::rename(s / "images/Castlet1.txt", s / "images/castlet1.txt");
       },
       "images/Castlet1.txt: missing (found \"castlet1.txt\""},
      {"map character not in legend", Map(MapWith(3, 2, '?')), "map.txt:15: '?' (column 3) is not in the legend"},
      {"map rows of two lengths", SetLine("map.txt", 16, std::string(39, '~')),
       "map.txt:16: row 3 has 39 cells, row 1 has 40"},
      {"map code 23", SetLine("map.txt", 4, "legend: T 23"),
       "map.txt:4: tile code '23' is neither -11 to 22 nor 'coast'"},
      {"map start elsewhere", SetLine("map.txt", 13, "start: 10 10"),
       "map.txt:13: a new game starts at column 37, row 36"},
      {"map of 101 columns", Map(wide), "map.txt:14: a row of 101 cells"},
      {"map of 101 rows", Map(FixtureMapRows(101, 40)), "map.txt:114: more than 100 map rows"},
      {"map code without an image",
       [](const std::filesystem::path& s) {
         WriteText(s / "map.txt", MapSourceText(MapWith(4, 7, '?'), "legend: ? 21\n"));
       },
       "map.txt:21: tile code 21 has no image (1 cell(s), the first at column 4, row 7)"},
      {"a tree on a coast corner", Map(MapWith(2, 2, 'T')),
       "map.txt:15:2: code -1 (tree1) shows land along its top edge, where code 0 (water1) above it shows water: "
       "water must meet water\n"},
      {"an inner corner facing the wrong way",
       [](const std::filesystem::path& s) {
         WriteText(s / "map.txt", MapSourceText(MapWith(2, 3, 'Z'), "legend: Z 6\n"));
       },
       "map.txt:17:2: code 6 (landlcb2) shows land along its top edge, where code 3 (landlc1) above it shows "
       "water at its left end: water must meet water"},
      {"map start blocked", Map(MapWith(37, 36, '~')), "map.txt:49: the start cell (column 37, row 36) holds code 0"},
      {"map too small for the start", Map(FixtureMapRows(20, 20)),
       "map.txt: the start cell (column 37, row 36) lies outside"},
      {"map enterable past column 91", Map(FixtureMapRows(40, 95)),
       "map.txt:15: enterable cell at column 92, row 2 lies outside columns 1 to 91 and rows 1 to 95"},
      {"map enterable past row 95", Map(FixtureMapRows(97, 40)), "map.txt:109: enterable cell at column 2, row 96"},
      {"backdrop of the wrong size",
       [](const std::filesystem::path& s) {
         PngImage small;
         small.width = small.height = 16;
         small.indexed = true;
         // 16 x 16 = 256 pixels make a well-formed PNG, so its size is the one thing wrong with
         // it.
         small.pixels.assign(256, 0);
         small.palette.assign(3, 0);
         std::filesystem::create_directories(s / "backdrop");
         // A fatal assertion returns from the lambda alone and needs it to return void; the build
         // still runs afterwards.
         ASSERT_TRUE(WritePng(s / "backdrop" / "back01.png", small));
       },
       "back01.png: the image is 16 x 16, it must be 320 x 200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    TempDir dir;
    const auto source = dir.path() / "src";
    WriteSources(source);
    // Must come after WriteSources, which would otherwise write good files over the fault.
    c.breakSource(source);
    ToolRun run = RunTool({"build", source.string(), (dir.path() / "game").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
    // Not even the output folder may exist, so all sources have to be read and found good before
    // anything is written.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "game"));
  }
}

// Three sources are broken at once, and all three must be named in one run: a build that stopped
// at its first error would fail here.
TEST_F(Build, ReportsEveryBrokenSourceAndLeavesAnEarlierBuildAlone) {
  ASSERT_EQ(RunBuild().status, 0);
  // Taken before the sources are broken, to show that a failed build leaves the older image as it
  // was.
  const std::vector<uint8_t> before = ReadAll(game() / "Images" / "tree1.mdt");
  // A legend without picture rows is an error about the whole file, so the message has no line
  // number.
  WriteText(source() / "images" / "tree1.txt", "legend: . 1\n");
  WriteText(source() / "images" / "water1.txt", "legend: . 1\n");
  std::filesystem::remove(source() / "palette.txt");
  ToolRun run = RunBuild();
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("tree1.txt: no picture rows"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("water1.txt: no picture rows"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("palette.txt: missing"), std::string::npos) << run.err;
  EXPECT_EQ(ReadAll(game() / "Images" / "tree1.mdt"), before);
}

}  // namespace
}  // namespace tileeng::datatool::testing
