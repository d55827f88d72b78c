// SPDX-License-Identifier: GPL-2.0-or-later
// Broken map files: each loads with the cells it gives, or ends the game through the run-time
// error report, never with a crash, a write outside the grid or a hang.
#include <tuple>

#include "bad_input_support.h"
#include "core/world_map.h"

namespace tileeng {
namespace {

using testing::EndedWithReport;

// A map cell, with column and row counted from 1 as the file's codes are, and the tile code it
// must hold after the load.
struct Cell {
  int column, row, code;
};

// Either `message` or `cells` counts, never both: the test leaves a case with a message before it
// looks at `cells`.
struct MapCase {
  const char* what;
  std::string text;
  const char* message;      // the report it ends with; nullptr when the map loads
  std::vector<Cell> cells;  // for a map that loads
};

// One row of the file: `count` copies of `code` with commas between them and none after the last,
// so Codes(3, "5") gives "5,5,5" and a line end.
std::string Codes(int count, const std::string& code) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? "," : "") + code;
  return text + "\r\n";
}

// 2 rows of `columns` codes, each code its own item number.
std::string NumberedMap(int columns) {
  // The row count comes before the column count, and the codes follow row by row.
  std::string text = "2\r\n" + std::to_string(columns) + "\r\n";
  // A multiple of `columns` ends its row. With 102 columns, code 102 closes row 1 and code 103
  // opens row 2; the two counts at the top make code 103 the file's item 105.
  for (int i = 1; i <= 2 * columns; ++i) text += std::to_string(i) + (i % columns ? "," : "\r\n");
  return text;
}

std::vector<MapCase> MapCases() {
  return {
      {"0 rows: no code is read", "0\r\n5\r\n1,1,1,1,1\r\n", nullptr, {{1, 1, 0}, {5, 1, 0}}},
      {"0 columns", "5\r\n0\r\n", nullptr, {{1, 1, 0}}},
      {"negative rows", "-5\r\n3\r\n7,7,7\r\n", nullptr, {{1, 1, 0}}},
      {"negative columns", "3\r\n-32768\r\n", nullptr, {{1, 1, 0}}},
      {"102 columns: 101 and 102 are dropped, row 2 starts at item 105",
       NumberedMap(102),
       nullptr,
       {{1, 1, 1}, {100, 1, 100}, {1, 2, 103}, {100, 2, 202}, {-11, 1, 0}}},
      {"101 rows of 101: row 101 and column 101 are dropped",
       "101\r\n101\r\n" +
           [] {
             // 101 full rows of 5, one row and one column more than the map keeps.
             std::string rows;
             for (int r = 0; r < 101; ++r) rows += Codes(101, "5");
             return rows;
           }(),
       nullptr,
       {{100, 100, 5}, {1, 100, 5}, {100, 1, 5}}},
      {"32767 x 32767 in a short file", "32767\r\n32767\r\n1,2,3\r\n", "Input past end of file", {}},
      {"a code of 40000", "1\r\n2\r\n1,40000\r\n", "Overflow", {}},
      {"rows of 1E10", "1E10\r\n1\r\n1\r\n", "Overflow", {}},
      {"a code of -32769", "1\r\n1\r\n-32769\r\n", "Overflow", {}},
      {"a code of 30 digits", "1\r\n1\r\n" + std::string(30, '9') + "\r\n", "Overflow", {}},
      {"&HFFFF is 65535, not -1", "1\r\n1\r\n&HFFFF\r\n", "Overflow", {}},
      {"a code of 100,000 digits", "1\r\n1\r\n" + std::string(100000, '1') + "\r\n", "Out of string space", {}},
      {"malformed codes",
       "1\r\n9\r\nabc,12abc,--5,+7,1.5,2.5,&H7FFF,&O17,-32768\r\n",
       nullptr,
       {{1, 1, 0}, {2, 1, 12}, {3, 1, 0}, {4, 1, 7}, {5, 1, 2}, {6, 1, 2}, {7, 1, 32767}, {8, 1, 15}, {9, 1, -32768}}},
      {"Ctrl-Z before the last code",
       "2\r\n2\r\n1,1\r\n\x1a"
       "1,1\r\n",
       "Input past end of file",
       {}},
      {"Ctrl-Z after the last code",
       "1\r\n2\r\n3,4\r\n\x1a"
       "junk",
       nullptr,
       {{1, 1, 3}, {2, 1, 4}}},
      {"no final line end", "2\r\n2\r\n1,1\r\n1,19", nullptr, {{2, 2, 19}}},
      {"line feeds alone join the numbers", "2\n2\n1,1\n1,1\n", "Input past end of file", {}},
      {"only blanks", "        ", "Input past end of file", {}},
      {"an empty file", "", "Input past end of file", {}},
      {"two empty lines: 0 rows of 0", "\r\n\r\n", nullptr, {{1, 1, 0}}},
      {"one empty line", "\r\n", "Input past end of file", {}},
  };
}

class MapFile : public testing::BrokenGame {};

TEST_F(MapFile, EachLoadsWhatItGivesOrEndsWithItsReport) {
  for (const MapCase& c : MapCases()) {
    SCOPED_TRACE(c.what);
    // Each case overwrites the same map, so the run and the direct load below both read this
    // case's text.
    testing::WriteText(game() / "maps" / "main1.map", c.text);
    testing::RunResult run = Run("state\n");
    if (c.message) {
      EXPECT_TRUE(EndedWithReport(run, c.message));
      if (std::string(c.message) == "Overflow") {
        // Only the end of the error text is compared: the full path of the map, then the range
        // that the number broke.
        EXPECT_TRUE(run.err.ends_with("\ntileeng: " + (game() / "maps" / "main1.map").string() +
                                      ": a number outside -32768 to 32767\n"))
            << run.err;
      }
      continue;
    }
    EXPECT_EQ(run.status, 0) << run.err;
    // The run above shows that the game survives the file; its cells are checked on a second load,
    // made directly in the test.
    Hardware hardware;
    Files files(hardware, game());
    // A new map for each case, so a cell that the file leaves out cannot still hold a code from
    // the case before.
    auto map = std::make_unique<WorldMap>();
    LoadWorldMap(files, *map, "main1.map");
    for (const Cell& cell : c.cells)
      EXPECT_EQ(map->TileCode(cell.column, cell.row), cell.code) << "cell (" << cell.column << ", " << cell.row << ")";
    // One index walks along row 0 and down column 0 together. ASSERT leaves the whole test at the
    // first wrong cell, which spares a long list of failures.
    for (int i = kMapFirstIndex; i <= kMapLastIndex; ++i) {
      ASSERT_EQ(map->TileCode(i, 0), 0) << "row 0 is never written";
      ASSERT_EQ(map->TileCode(0, i), 0) << "column 0 is never written";
    }
  }
}

// A map of water only: the game runs, and no step moves the hero.
TEST_F(MapFile, AnEmptyMapIsAllWater) {
  testing::WriteText(game() / "maps" / "main1.map", "0\r\n0\r\n");
  testing::RunResult run = Run("key Right\nkey Up\nkey Left\nwait 500\nstate\n");
  EXPECT_EQ(run.status, 0) << run.err;
  // 27, 30 is where a new game starts, so none of the three keys moved the view; 4 is the facing
  // that a step left gives.
  EXPECT_EQ(run.out, testing::ExpectedState(27, 30, 4, 2));
}

}  // namespace
}  // namespace tileeng
