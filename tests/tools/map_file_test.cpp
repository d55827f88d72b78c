// SPDX-License-Identifier: GPL-2.0-or-later
// The map file is read item by item as the game reads it, so the check sees the same codes.
#include "tools/map_file.h"

#include <gtest/gtest.h>

namespace tileeng::datatool::testing {
namespace {

std::vector<int> Items(const std::string& text) {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  IntegerItems items(bytes);
  std::vector<int> values;
  bool overflow = false;
  while (std::optional<int16_t> value = items.Next(&overflow)) values.push_back(overflow ? 99999 : *value);
  return values;
}

TEST(MapFileItems, SplitAndConvertAsTheGameDoes) {
  struct Case {
    const char* text;
    std::vector<int> values;
  } cases[] = {
      {"2\r\n3\r\n1,-1,0\r\n", {2, 3, 1, -1, 0}},
      {" 12 \r\n 34 ", {12, 34}},
      {"12 , 34", {12, 34}},
      {"1,,2", {1, 0, 2}},                    // an empty item is 0
      {"1\n2\r\n3", {12, 3}},                 // a line feed alone does not end an item
      {"2.5,3.5,-2.5", {2, 4, -2}},           // halves to even
      {"&H10,&hFFFF,&O17", {16, 99999, 15}},  // hexadecimal reads unsigned: FFFF is out of range
      {"1E2,7x,4%", {100, 7, 4}},             // what follows the number is ignored
      {"40000,-32769,32767", {99999, 99999, 32767}},
      {"5\x1a"
       "6",
       {5}},  // Ctrl-Z ends the file
  };
  for (const Case& c : cases) EXPECT_EQ(Items(c.text), c.values) << c.text;
}

TEST(MapFile, TextReadsBackAsTheSameMap) {
  MapArea map;
  map.rows = 2;
  map.columns = 3;
  map.cells.SetTileCode(1, 1, -11);
  map.cells.SetTileCode(3, 2, 22);
  const std::string text = MapFileText(map);
  EXPECT_EQ(text, "2\r\n3\r\n-11,0,0\r\n0,0,22\r\n");
  MapArea back = ParseMapFile("main1.map", std::vector<uint8_t>(text.begin(), text.end()));
  EXPECT_EQ(back.rows, 2);
  EXPECT_EQ(back.columns, 3);
  EXPECT_EQ(back.cells.TileCode(1, 1), -11);
  EXPECT_EQ(back.cells.TileCode(3, 2), 22);
  EXPECT_EQ(back.cells.TileCode(4, 2), 0);
}

}  // namespace
}  // namespace tileeng::datatool::testing
