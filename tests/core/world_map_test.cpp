// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/world_map.h"

#include <gtest/gtest.h>

#include <string>

#include "assets/observed_machine.h"
#include "support/game_fixture.h"

namespace tileeng {
namespace {

using namespace tileeng::testing;

class WorldMapTest : public ::testing::Test {
 protected:
  // Loads a map file holding `text`; returns the run-time error code, or 0.
  int Load(const std::string& text) {
    WriteText(dir.path() / "maps" / "main1.map", text);
    // The loader takes the bare name because it enters the maps directory itself. The map is a
    // member, so cells from an earlier Load can still be there at the next.
    return RuntimeErrorCode([&] { LoadWorldMap(files, map, "main1.map"); });
  }

  TempDir dir;
  Hardware hardware;
  // Members are built in the order they are declared, so hardware and dir must stay above files,
  // which is constructed from them.
  Files files{hardware, dir.path()};
  WorldMap map;
};

TEST_F(WorldMapTest, ItemsFillRowsFromCellOneOne) {
  // The first two numbers are rows, then columns, and the codes follow row by row: 1, 1, 0 and
  // then 1, 19, 1.
  ASSERT_EQ(Load("2, 3, 1, 1, 0, 1, 19, 1"), 0);
  EXPECT_EQ(map.TileCode(1, 1), 1);
  EXPECT_EQ(map.TileCode(2, 1), 1);
  EXPECT_EQ(map.TileCode(3, 1), 0);
  EXPECT_EQ(map.TileCode(1, 2), 1);
  EXPECT_EQ(map.TileCode(2, 2), 19);
  EXPECT_EQ(map.TileCode(3, 2), 1);
  for (auto [c, r] : {std::pair{0, 0}, {4, 1}, {1, 3}, {-11, -11}, {0, 1}, {100, 100}})
    EXPECT_EQ(map.TileCode(c, r), 0) << c << "," << r;
  EXPECT_EQ(files.CurrentDirectory(), dir.path());
}

TEST_F(WorldMapTest, ExtraItemsAreIgnoredAndNoDimensionsReadsNoCode) {
  ASSERT_EQ(Load("1\r\n2\r\n-7,22\r\n5,5,5\r\n"), 0);
  EXPECT_EQ(map.TileCode(1, 1), -7);
  EXPECT_EQ(map.TileCode(2, 1), 22);
  EXPECT_EQ(map.TileCode(3, 1), 0);
  EXPECT_EQ(map.TileCode(1, 2), 0);

  WorldMap empty;
  // Without this reset the -7 and 22 loaded above could remain and break the check for an all-zero
  // grid.
  map = empty;
  ASSERT_EQ(Load("0\r\n3\r\n"), 0);  // nothing after the two dimensions is read
  // Indices run from -11 to 100 in both directions, so this visits the whole grid.
  for (int c = -11; c <= 100; ++c)
    for (int r = -11; r <= 100; ++r) ASSERT_EQ(map.TileCode(c, r), 0);
}

TEST_F(WorldMapTest, FileThatEndsTooSoonStopsInTheMapsDirectory) {
  // Six codes are due and five are present. The fifth, cell (2, 2), is already stored when the
  // read of the sixth fails, so a failed load leaves a partly filled map.
  EXPECT_EQ(Load("2\r\n3\r\n1,1,1\r\n1,1\r\n"), kInputPastEndOfFile);
  EXPECT_EQ(map.TileCode(2, 2), 1);
  // The return to the game directory comes only after a complete load.
  EXPECT_EQ(files.CurrentDirectory(), dir.path() / "maps");
}

TEST_F(WorldMapTest, RowsAndColumnsBeyondTheGridAreReadButDropped) {
  // Row 1 holds 1..105 and row 2 holds 201..305: the five codes past column 100 of row 1
  // must still be read, or row 2 would start in the wrong place.
  std::string wide = "2\r\n105\r\n";
  for (int r = 0; r < 2; ++r)
    for (int c = 1; c <= 105; ++c) wide += std::to_string(200 * r + c) + "\r\n";
  ASSERT_EQ(Load(wide), 0);
  EXPECT_EQ(map.TileCode(100, 1), 100);
  EXPECT_EQ(map.TileCode(101, 1), 0);
  EXPECT_EQ(map.TileCode(1, 2), 201);
  EXPECT_EQ(map.TileCode(100, 2), 300);

  std::string tall = "103\r\n1\r\n";
  for (int r = 1; r <= 103; ++r) tall += std::to_string(r) + "\r\n";
  ASSERT_EQ(Load(tall), 0);
  // Row 100 is the last one kept; the codes of rows 101 to 103 are read and dropped without an
  // error.
  EXPECT_EQ(map.TileCode(1, 100), 100);
  EXPECT_EQ(map.TileCode(1, 101), 0);
}

TEST(WorldMap, CellsOutsideTheGridReadAsWaterAndTakeNoWrites) {
  WorldMap map;
  // Each pair has at least one index outside -11 to 100. The 16-bit extremes would expose an index
  // that wraps back into the grid.
  for (auto [c, r] : {std::pair{101, 5}, {5, 101}, {-12, 0}, {0, -12}, {32767, -32768}}) {
    map.SetTileCode(c, r, 9);
    EXPECT_EQ(map.TileCode(c, r), 0) << c << "," << r;
  }
  // Both limits belong to the grid, so this corner cell keeps what is written to it.
  map.SetTileCode(100, -11, 9);
  EXPECT_EQ(map.TileCode(100, -11), 9);
}

}  // namespace
}  // namespace tileeng
