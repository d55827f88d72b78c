// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "window/picture_layout.h"

namespace tileeng {
namespace {

// The size is the scale times 320 x 200 with square pixels, or times 320 x 240 at 4:3: scale 3
// gives 960 x 600 or 960 x 720. A scale of 0 counts as 1, so the window never starts without an
// area.
TEST(WindowPictureLayout, DefaultWindowSizes) {
  EXPECT_EQ(DefaultWindowSize(3, false), (WindowSize{960, 720}));
  EXPECT_EQ(DefaultWindowSize(3, true), (WindowSize{960, 600}));
  EXPECT_EQ(DefaultWindowSize(1, false), (WindowSize{320, 240}));
  EXPECT_EQ(DefaultWindowSize(0, true), (WindowSize{320, 200}));
}

struct FitCase {
  const char* what;
  int width;
  int height;
  bool squarePixels;
  bool integerScaling;
  PictureRect expected;
};

// The side that runs out first sets the size and the rest is split into two bars. At 1920 x 1080
// and 4:3 the height limits: 1080 * 4 / 3 = 1440 wide, leaving (1920 - 1440) / 2 = 240 on the
// left. At 1001 x 700 the width 933.3 becomes 933.
TEST(WindowPictureLayout, PictureIsTheLargestCentredRectangleOfItsAspect) {
  const FitCase cases[] = {
      {"4:3 window, exact", 960, 720, false, false, {0, 0, 960, 720}},
      {"square window, exact", 960, 600, true, false, {0, 0, 960, 600}},
      {"wide screen, 4:3: bars left and right", 1920, 1080, false, false, {240, 0, 1440, 1080}},
      {"wide screen, square pixels", 1920, 1080, true, false, {96, 0, 1728, 1080}},
      {"tall window: bars above and below", 800, 1000, false, false, {0, 200, 800, 600}},
      {"square pixels in a 4:3 window", 960, 720, true, false, {0, 60, 960, 600}},
      {"odd sizes round to the nearest pixel", 1001, 700, false, false, {34, 0, 933, 700}},
  };
  for (const FitCase& c : cases) {
    EXPECT_EQ(FitPicture(c.width, c.height, c.squarePixels, c.integerScaling), c.expected) << c.what;
  }
}

// Every screen pixel becomes the same block of whole output pixels; at 4:3 the block nearest
// 5 wide and 6 high.
TEST(WindowPictureLayout, IntegerScalingIsWholeOnBothAxes) {
  // At 1280 x 960 blocks of 4 x 4 would fit, but 3 / 4 = 0.75 is nearer to 5 / 6 than 4 / 4 = 1
  // is. So the picture is 3 * 320 = 960 by 4 * 200 = 800, with margins of 160 and 80. An odd
  // remainder rounds down: 639 - 320 = 319 gives 159 on the left.
  const FitCase cases[] = {
      {"square, 1920 x 1080: 5 x 5", 1920, 1080, true, true, {160, 40, 1600, 1000}},
      {"square, just below 2x", 639, 399, true, true, {159, 99, 320, 200}},
      {"4:3, exact at 1600 x 1200: 5 x 6", 1600, 1200, false, true, {0, 0, 1600, 1200}},
      {"4:3 in the default window: 3 x 3", 960, 720, false, true, {0, 60, 960, 600}},
      {"4:3 at 1280 x 960: 3 x 4 is nearer the shape than 4 x 4", 1280, 960, false, true, {160, 80, 960, 800}},
      {"4:3 at 1920 x 1080: 4 x 5", 1920, 1080, false, true, {320, 40, 1280, 1000}},
      {"4:3 at 960 x 1000: 3 x 4, as 3 x 5 is too far from the shape", 960, 1000, false, true, {0, 100, 960, 800}},
      {"4:3 limited by the width: 2 x 3, not blocks too tall", 900, 1200, false, true, {130, 300, 640, 600}},
      {"4:3, one screen's size: 1 x 1", 320, 200, false, true, {0, 0, 320, 200}},
      {"smaller than the screen: fits as without", 200, 150, false, true, {0, 0, 200, 150}},
  };
  for (const FitCase& c : cases) {
    const PictureRect picture = FitPicture(c.width, c.height, c.squarePixels, c.integerScaling);
    EXPECT_EQ(picture, c.expected) << c.what;
    // Below 320 x 200 not even a 1 x 1 block fits and the picture is scaled by a fraction, so
    // whole multiples are expected only from that size up.
    if (c.width >= 320 && c.height >= 200) {
      EXPECT_EQ(picture.width % 320, 0) << c.what;
      EXPECT_EQ(picture.height % 200, 0) << c.what;
    }
  }
}

// A width or height of zero or less gives the default rectangle, whatever the scaling flags say.
TEST(WindowPictureLayout, NoAreaNoPicture) {
  EXPECT_EQ(FitPicture(0, 720, false, false), PictureRect{});
  EXPECT_EQ(FitPicture(960, -1, true, true), PictureRect{});
}

}  // namespace
}  // namespace tileeng
