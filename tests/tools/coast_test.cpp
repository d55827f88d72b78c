// SPDX-License-Identifier: GPL-2.0-or-later
// Coasts that place themselves: a map drawn as land and water alone builds into one that check
// accepts, with the pieces the coast rules ask for, and a cell no piece fits is named with the
// pieces that would.
#include <gtest/gtest.h>

#include "tool_fixture.h"
#include "tools/map_file.h"

namespace tileeng::datatool::testing {
namespace {

namespace fs = std::filesystem;

// Land ('%', a placed coast) framed by water, with a one-cell pond at (10, 10), a lake, an
// island, a tree, a bridge and a diagonal coast in the top right.
std::vector<std::string> LandAndWater() {
  std::vector<std::string> rows(40, std::string(40, '%'));
  auto set = [&](int column, int row, char c) { rows[row - 1][column - 1] = c; };
  for (int i = 1; i <= 40; ++i) {
    set(i, 1, '~');
    set(i, 40, '~');
    set(1, i, '~');
    set(40, i, '~');
  }
  set(10, 10, '~');
  for (int column = 20; column <= 23; ++column)
    for (int row = 8; row <= 9; ++row) set(column, row, '~');
  for (int column = 14; column <= 22; ++column)
    for (int row = 15; row <= 21; ++row)
      if (column < 17 || column > 19 || row < 17 || row > 19) set(column, row, '~');
  set(5, 30, 'T');
  // A bridge over a channel two cells wide, from the west bank to the east bank.
  for (int row = 24; row <= 30; ++row)
    for (int column = 28; column <= 29; ++column) set(column, row, '~');
  for (int column = 27; column <= 30; ++column) set(column, 27, '=');
  for (int column = 2; column <= 39; ++column)
    for (int row = 2; row <= 12; ++row)
      if (column - row >= 28) set(column, row, '~');
  return rows;
}

std::string Source(const std::vector<std::string>& rows) {
  std::string text = "# land and water\nlegend: ~ 0\nlegend: % coast\nlegend: T -1\nlegend: = 19\n";
  for (const std::string& row : rows) text += row + "\n";
  return text;  // row 1 on line 6
}

class Coasts : public ::testing::Test {
 protected:
  void SetUp() override { WriteSources(source()); }
  fs::path source() const { return dir_.path() / "src"; }
  fs::path game() const { return dir_.path() / "game"; }
  ToolRun Build(const std::vector<std::string>& rows) const {
    WriteText(source() / "map.txt", Source(rows));
    return RunTool({"build", source().string(), game().string()});
  }
  TempDir dir_;
};

TEST_F(Coasts, ALandAndWaterMapBuildsIntoOneCheckAccepts) {
  ToolRun run = Build(LandAndWater());
  ASSERT_EQ(run.status, 0) << run.err;
  run = RunTool({"check", game().string()});
  EXPECT_EQ(run.out, "ok\n");
  const fs::path file = game() / "maps" / "main1.map";
  const MapArea map = ParseMapFile(file, ReadAll(file));
  struct Case {
    int column, row;
    int16_t code;
    const char* what;
  };
  const Case cases[] = {
      {10, 9, 13, "above the pond: water along the bottom"},
      {10, 11, 11, "below it: along the top"},
      {9, 10, 12, "left of it: along the right"},
      {11, 10, 14, "right of it: along the left"},
      {9, 9, 10, "across its top-left corner: a bite at the bottom right"},
      {11, 9, 6, "top right: a bite at the bottom left"},
      {9, 11, 8, "bottom left: a bite at the top right"},
      {11, 11, 4, "bottom right: a bite at the top left"},
      {17, 17, 3, "the island's top-left corner"},
      {19, 19, 9, "the island's bottom-right corner"},
      {18, 18, 1, "the island's middle: grass"},
      {2, 2, 3, "the map's top-left corner"},
      {29, 2, 16, "on the diagonal coast: the diagonal piece"},
      {30, 3, 16, "the next step of the diagonal"},
      {29, 3, 8, "between two steps: an inner corner"},
      {27, 26, 12, "the west bank above the bridge"},
      {27, 28, 12, "the west bank below the bridge"},
      {30, 26, 14, "the east bank above the bridge"},
      {5, 30, -1, "the tree, as drawn"},
      {37, 36, 1, "the start: grass"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(map.cells.TileCode(c.column, c.row), c.code) << c.what << " (" << c.column << ", " << c.row << ")";
}

TEST_F(Coasts, ACellNoPieceFitsIsNamedWithThePiecesThatWould) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::pair<int, int>, char>> cells;
    std::string message;
  };
  const Case cases[] = {
      {"water across two opposite corners",
       {{{10, 10}, '~'}, {{12, 12}, '~'}},
       "map.txt:16:11: no coast piece fits this cell: it meets water at its top-left, bottom-right corners (make "
       "the land at least two cells wide there); with one corner changed these pieces would fit: landrcb2 (code "
       "10), landrc1 (code 7), landlc2 (code 4), landlcb1 (code 5)\n"},
      {"a strip of land one cell wide",
       {{{5, 8}, '~'}, {{6, 8}, '~'}, {{7, 8}, '~'}, {{5, 10}, '~'}, {{6, 10}, '~'}, {{7, 10}, '~'}},
       "map.txt:14:6: no coast piece fits this cell: it meets water at its top-left, top-right, bottom-right, "
       "bottom-left corners (make the land at least two cells wide there); with one corner changed these pieces "
       "would fit: landrcb1 (code 9), landlcb1 (code 5), landlc1 (code 3), landrc1 (code 7)\n"},
      {"a corner between water and a tree",
       {{{9, 32}, '~'},
        {{10, 32}, '~'},
        {{9, 33}, '~'},
        {{10, 33}, '~'},
        {{9, 34}, '~'},
        {{10, 34}, '~'},
        {{11, 34}, 'T'}},
       "map.txt:38:11: no coast piece fits this cell: its bottom-left corner meets water at column 10, row 34 and "
       "land at column 11, row 34 (tree1 (code -1)); Landl1 (code 14) would fit with water at every such corner, "
       "landlc2 (code 4) with land there\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> rows = LandAndWater();
    for (auto [cell, symbol] : c.cells) rows[cell.second - 1][cell.first - 1] = symbol;
    ToolRun run = Build(rows);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(source().string() + "/" + c.message), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(game()));
  }
}

}  // namespace
}  // namespace tileeng::datatool::testing
