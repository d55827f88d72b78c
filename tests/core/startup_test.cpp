// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "core/tile_table.h"

namespace tileeng {
namespace {

using namespace tileeng::testing;

// A map whose codes 1 to 20 change from cell to cell, so that every square tells its cell.
MapRows PatternMap() {
  MapRows rows = GrassMap(60);
  // One step right changes the code by 3 and one step down by 1, modulo 20, so a view shifted by
  // one cell shows other tiles. Cell (27, 30) gets 1 + (81 + 30) % 20 = 12.
  for (int r = 1; r <= 60; ++r)
    for (int c = 1; c <= 60; ++c) SetCell(rows, c, r, 1 + (3 * c + r) % 20);
  return rows;
}

using StartUpTest = CoreTest;

TEST_F(StartUpTest, NewGameValuesTablesAndPalette) {
  Build(GrassMap());
  // The hero stands 10 columns and 6 rows into the view, so viewX 27 and viewY 30 put him on cell
  // (37, 36). His picture starts at pixel row 16 * 6 - 1 = 95.
  const GameState newGame{.hp = 12,
                          .mp = 3,
                          .novecks = 200,
                          .weaponName = "Sword",
                          .armorName = "Titanium Vest",
                          .experience = 0,
                          .viewX = 27,
                          .viewY = 30,
                          .facing = 4,
                          .walkFrame = 1,
                          .playerScreenY = 95,
                          .redrawPending = 0};
  EXPECT_EQ(game->state, newGame);
  // Entry 0 is never rolled; of 1 to 15 only the last starts a battle.
  for (int roll = 0; roll < 16; ++roll) EXPECT_EQ(game->encounterTable[roll], roll == 15 ? 1 : 0) << roll;
  EXPECT_EQ(machine->graphicsEntered, 1);
  for (int k = 0; k < 256; ++k) {
    // The modulo keeps each component within the DAC's 0 to 63: colour 200 is {8, 50, 55}. The
    // store must match too, because fades compute their frames from it.
    const std::array<uint8_t, 3> fileColour = {static_cast<uint8_t>(k % 64), static_cast<uint8_t>((k / 4) % 64),
                                               static_cast<uint8_t>((255 - k) % 64)};
    EXPECT_EQ(game->paletteStore[k], fileColour) << k;
    for (int c = 0; c < 3; ++c) EXPECT_EQ(hardware.dac.rgb[3 * k + c], fileColour[c]);
  }
  EXPECT_EQ(platform->files.CurrentDirectory(), dir.path());
}

TEST_F(StartUpTest, FirstFrameShowsColumns27To46AndRows30To41WithTheHero) {
  const MapRows rows = PatternMap();
  Build(rows);
  for (int c = 0; c < 20; ++c)
    for (int r = 0; r < 12; ++r) {
      // Map cells count from 1 but the vectors from 0: square (0, 0) is cell (27, 30), held in
      // rows[29][26].
      auto slot = TileSlotForCode(static_cast<int16_t>(rows[30 + r - 1][27 + c - 1]));
      ASSERT_TRUE(slot);
      EXPECT_EQ(SquareColour(c, r), FixtureSlotColour(*slot)) << c << "," << r;
    }
  // Facing left in frame 1: picture slot 31 over mask slot 39, one pixel row above square (10, 6).
  EXPECT_EQ(HeroBlockColour(), FixtureSlotColour(31));
  EXPECT_EQ(hardware.screen[320 * 95 + 160], SquareColour(10, 5));  // the mask keeps the tile
  for (int i = 320 * 192; i < 64000; ++i) ASSERT_EQ(hardware.screen[i], 0) << i;
}

TEST_F(StartUpTest, FailuresEndStartUpWhereTheyHappen) {
  struct Case {
    const char* name;
    const char* remove;
    int code;
    int graphicsEntered;
    bool imagesLoaded;
  };
  // The expected values pin the order of start-up: map, images, graphics mode, palette. A failure
  // leaves the earlier steps done and the later ones not begun.
  const Case cases[] = {
      {"no map", "maps/main1.map", kFileNotFound, 0, false},
      {"no image", "Images/guyu2m.mdt", kFileNotFound, 0, false},
      {"no palette", "zk.pal", kFileNotFound, 1, true},
  };
  for (const Case& c : cases) {
    // Start-up is held back so that a file can be removed from the finished game directory first.
    Build(GrassMap(), 12LL * 3600 * 1000000, false);
    std::filesystem::remove(dir.path() / c.remove);
    EXPECT_EQ(RuntimeErrorCode([&] { game->StartUp(); }), c.code) << c.name;
    EXPECT_EQ(machine->graphicsEntered, c.graphicsEntered) << c.name;
    EXPECT_EQ(game->images[19].Word(0), c.imagesLoaded ? 128 : 0) << c.name;  // btile01 comes last
    // Only the map's path begins with 'm'. The map is read before the images, so slot 0 is then
    // still empty; a loaded image starts with its width in bits, 16 * 8 = 128.
    EXPECT_EQ(game->images[0].Word(0), c.remove[0] == 'm' ? 0 : 128) << c.name;
    if (c.graphicsEntered) {
      for (int i = 0; i < 64000; ++i) ASSERT_EQ(hardware.screen[i], 0) << c.name;
    }
  }
}

TEST_F(StartUpTest, MapThatEndsTooSoonEndsStartUpInTextMode) {
  Build(GrassMap(), 12LL * 3600 * 1000000, false);
  // The dimensions call for 60 * 60 = 3600 codes but three follow, so reading fails before
  // graphics mode is entered.
  WriteText(dir.path() / "maps" / "main1.map", "60\r\n60\r\n1,1,1\r\n");
  EXPECT_EQ(RuntimeErrorCode([&] { game->StartUp(); }), kInputPastEndOfFile);
  EXPECT_EQ(machine->graphicsEntered, 0);
}

}  // namespace
}  // namespace tileeng
