// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "core/tile_table.h"

namespace tileeng {
namespace {

using namespace tileeng::testing;
using ViewTest = CoreTest;

TEST(TileTable, CodesShareImagesButOnlyPositiveCodesCanBeEntered) {
  struct Case {
    int16_t code;
    int slot;  // -1: no image
  };
  const Case cases[] = {{-12, -1}, {-11, 24}, {-6, 25}, {-4, 29},    {-3, 28},    {-2, 17}, {-1, 20},
                        {0, 17},   {1, 0},    {2, 18},  {11, 9},     {12, 10},    {19, 19}, {20, 21},
                        {21, -1},  {22, 29},  {23, -1}, {32767, -1}, {-32768, -1}};
  for (const Case& c : cases) {
    auto slot = TileSlotForCode(c.code);
    EXPECT_EQ(slot.value_or(-1), c.slot) << c.code;
    EXPECT_EQ(CodeCanBeEntered(c.code), c.code > 0) << c.code;
  }
}

TEST_F(ViewTest, HeroImagesByFacingAndWalkFrame) {
  struct Case {
    int16_t facing, walkFrame;
    int mask, sprite;  // -1: no hero
  };
  const Case cases[] = {
      {4, 1, 39, 31}, {4, 2, 43, 35}, {1, 1, 40, 32}, {1, 2, 44, 36}, {2, 1, 41, 33}, {2, 2, 45, 37},  {3, 1, 42, 34},
      {3, 2, 46, 38}, {4, 0, 43, 35}, {3, 3, 46, 38}, {0, 1, -1, -1}, {5, 1, -1, -1}, {-1, 2, -1, -1},
  };
  Build(GrassMap());
  const auto fixtureMask = game->images[39];
  for (const Case& c : cases) {
    // Only the expected mask clears the whole square, so a wrong mask shows the grass.
    for (int slot = 39; slot <= 46; ++slot) {
      game->images[slot] = fixtureMask;
      std::fill(game->images[slot].bytes.begin() + 4, game->images[slot].bytes.end(), slot == c.mask ? 0 : 255);
    }
    game->state.facing = c.facing;
    game->state.walkFrame = c.walkFrame;
    game->DrawView();
    const uint8_t grass = FixtureSlotColour(0);
    EXPECT_EQ(HeroBlockColour(), c.sprite < 0 ? grass : FixtureSlotColour(c.sprite)) << c.facing << "/" << c.walkFrame;
    EXPECT_EQ(hardware.screen[320 * 95 + 160], c.mask < 0 ? grass : 0) << c.facing << "/" << c.walkFrame;
  }
}

TEST_F(ViewTest, SquaresWithoutAnImageAndRowsBelowTheViewKeepTheirPixels) {
  MapRows rows = GrassMap();
  // View squares (0, 0), (1, 0), (2, 0) and (19, 11).
  SetCell(rows, 27, 30, 21);
  SetCell(rows, 28, 30, 23);
  SetCell(rows, 29, 30, -12);
  SetCell(rows, 46, 41, 30000);
  Build(rows);
  hardware.screen.fill(0xEE);
  game->DrawView();
  for (auto [c, r] : {std::pair{0, 0}, {1, 0}, {2, 0}, {19, 11}})
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) ASSERT_EQ(hardware.screen[320 * (16 * r + y) + 16 * c + x], 0xEE);
  EXPECT_EQ(SquareColour(3, 0), FixtureSlotColour(0));
  EXPECT_EQ(SquareColour(18, 11), FixtureSlotColour(0));
  for (int i = 320 * 192; i < 65536; ++i) ASSERT_EQ(hardware.screen[i], 0xEE) << i;
}

TEST_F(ViewTest, PositionOutsideTheGridShowsWater) {
  Build(GrassMap());
  game->state.viewX = 95;  // columns 95 to 114 and rows -20 to -9: all water
  game->state.viewY = -20;
  game->DrawView();
  for (int c = 0; c < 20; ++c)
    for (int r = 0; r < 12; ++r) EXPECT_EQ(SquareColour(c, r), FixtureSlotColour(17));
  game->StepRight();
  game->StepUp();
  EXPECT_EQ(game->state.viewX, 95);
  EXPECT_EQ(game->state.viewY, -20);
}

}  // namespace
}  // namespace tileeng
