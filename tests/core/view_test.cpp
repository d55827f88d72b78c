// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "core/tile_table.h"
#include "platform/runtime_error.h"

namespace tileeng {
namespace {

using namespace tileeng::testing;
using ViewTest = CoreTest;

// Having an image and being open to the hero are separate matters: code 21 has no image yet can be
// entered, while -4 shares slot 29 with 22 and blocks. The 16-bit extremes check that codes far
// outside the table give no slot.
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
  // For facings 1 to 4 the mask slot is 39 + facing % 4, plus 4 unless the walk frame is 1, and
  // the sprite lies 8 slots below its mask. Facing 3 in frame 2 gives mask 39 + 3 + 4 = 46 and
  // sprite 38. Other facings draw no hero.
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
      // The first 4 bytes hold width and height and must survive; the rest are pixels. A mask byte
      // of 0 clears the screen pixel and 255 keeps it.
      std::fill(game->images[slot].bytes.begin() + 4, game->images[slot].bytes.end(), slot == c.mask ? 0 : 255);
    }
    game->state.facing = c.facing;
    game->state.walkFrame = c.walkFrame;
    game->DrawView();
    const uint8_t grass = FixtureSlotColour(0);
    EXPECT_EQ(HeroBlockColour(), c.sprite < 0 ? grass : FixtureSlotColour(c.sprite)) << c.facing << "/" << c.walkFrame;
    // This is the picture's top-left pixel, outside the sprite's block, so it shows the mask's
    // work alone: 0 where the expected mask cleared it, grass where no hero was drawn.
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
  // Start-up has already drawn a view, so the screen is refilled to tell pixels that DrawView
  // writes from those it leaves.
  hardware.screen.fill(0xEE);
  game->DrawView();
  for (auto [c, r] : {std::pair{0, 0}, {1, 0}, {2, 0}, {19, 11}})
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) ASSERT_EQ(hardware.screen[320 * (16 * r + y) + 16 * c + x], 0xEE);
  EXPECT_EQ(SquareColour(3, 0), FixtureSlotColour(0));
  EXPECT_EQ(SquareColour(18, 11), FixtureSlotColour(0));
  // The screen array runs on to 65536, past the 320 * 200 = 64000 visible pixels, and the tail
  // must stay untouched as well.
  for (int i = 320 * 192; i < 65536; ++i) ASSERT_EQ(hardware.screen[i], 0xEE) << i;
}

TEST_F(ViewTest, PositionOutsideTheGridShowsWater) {
  Build(GrassMap());
  game->state.viewX = 95;  // columns 95 to 114 and rows -20 to -9: all water
  game->state.viewY = -20;
  game->DrawView();
  for (int c = 0; c < 20; ++c)
    for (int r = 0; r < 12; ++r) EXPECT_EQ(SquareColour(c, r), FixtureSlotColour(17));
  // The hero is at cell (105, -14), beyond the grid. The cells beside him read as 0, which cannot
  // be entered, so neither step moves the view.
  game->StepRight();
  game->StepUp();
  EXPECT_EQ(game->state.viewX, 95);
  EXPECT_EQ(game->state.viewY, -20);
}

// Each square's put in column order, the first that fails ending the view, then the hero: the
// view as its puts draw it, whatever the tile images say.
TEST_F(ViewTest, TheViewIsItsPutsInColumnOrderWhateverTheTileImages) {
  MapRows rows = GrassMap();
  // The 34 codes from -11 to 22 fill view row 1 with -11 to 8 and then the start of view row 2
  // with 9 to 22.
  for (int code = -11; code <= 22; ++code) SetCell(rows, 27 + (code + 11) % 20, 31 + (code + 11) / 20, code);
  SetCell(rows, 30, 35, 5);  // square (3, 5), slot 3
  Build(rows);
  const ImageBank bank = game->images;
  struct Case {
    const char* what;
    uint16_t widthBits, height;  // of slot 3
    bool fails;
  };
  const Case cases[] = {{"whole", 128, 16, false}, {"widthBits 135 is 16 wide", 135, 16, false},
                        {"8 wide", 64, 16, false}, {"17 rows do not fit", 128, 17, true},
                        {"no rows", 128, 0, true}, {"2 wide, 3 rows", 16, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->images = bank;
    auto& header = game->images[3].bytes;
    // Only the header changes, low byte first; the pixel bytes stay, so each case reads the same
    // data with another width and height.
    header[0] = static_cast<uint8_t>(c.widthBits), header[1] = static_cast<uint8_t>(c.widthBits >> 8);
    header[2] = static_cast<uint8_t>(c.height), header[3] = static_cast<uint8_t>(c.height >> 8);

    hardware.screen.fill(0xEE);
    uint64_t changesBefore = hardware.pictureChanges;
    int expectedError = 0;
    try {
      // Columns must be the outer loop: when a put fails, the squares before it in this order
      // remain on the screen and the later ones stay 0xEE. The hero is inside the same try, so a
      // failed tile leaves him out too.
      for (int col = 0; col < kViewColumns; ++col)
        for (int row = 0; row < kViewRows; ++row)
          game->DrawTile(static_cast<int16_t>(16 * col), static_cast<int16_t>(16 * row),
                         game->map.TileCode(game->state.viewX + col, game->state.viewY + row));
      game->DrawPlayer();
    } catch (const RuntimeError& error) {
      expectedError = error.code();
    }
    const auto expectedScreen = hardware.screen;
    const uint64_t expectedChanges = hardware.pictureChanges - changesBefore;

    hardware.screen.fill(0xEE);
    changesBefore = hardware.pictureChanges;
    int error = 0;
    try {
      game->DrawView();
    } catch (const RuntimeError& raised) {
      error = raised.code();
    }
    // Checking the reference run against the table keeps two runs that are wrong in the same way
    // from passing as equal.
    EXPECT_EQ(expectedError, c.fails ? kIllegalFunctionCall : 0);
    EXPECT_EQ(error, expectedError);
    EXPECT_EQ(hardware.screen, expectedScreen);
    EXPECT_EQ(hardware.pictureChanges - changesBefore, expectedChanges);
  }
}

}  // namespace
}  // namespace tileeng
