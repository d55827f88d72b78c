// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "window/x11_shm_rows.h"

namespace tileeng {
namespace {

// Every window pixel's sample, moved by up to half the margin either way as a server's own
// rounding may move it, falls in the screen pixel that PictureScaler shows there.
void ExpectEverySampleInItsPixel(int screen, int window, const FixedScale& fixed) {
  int wrong = 0;
  for (int d = 0; d < window; ++d) {
    const double sample = (fixed.scale * (d + 0.5) + fixed.offset) / 65536.0;
    const int pixel = d * screen / window;
    for (double moved : {sample - kSampleMargin / 2, sample + kSampleMargin / 2}) {
      if (static_cast<int>(std::floor(moved)) != pixel && ++wrong <= 3)
        ADD_FAILURE() << screen << " to " << window << ": pixel " << d << " samples " << moved;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(WindowServerScale, EverySampleLiesInThePixelTheScalerTakes) {
  struct Case {
    int screen, window;
  };
  // The default window's 3 and 3.6, full screen's 4.5 and 5.4, whole factors, shrinking, and a
  // size whose pixel positions lie on a grid finer than any margin.
  for (const Case& c : {Case{320, 960}, Case{200, 720}, Case{320, 1280}, Case{200, 960}, Case{320, 1440},
                        Case{200, 1080}, Case{320, 1600}, Case{200, 1200}, Case{320, 320}, Case{200, 200},
                        Case{320, 1000}, Case{200, 750}, Case{320, 480}, Case{200, 150}, Case{320, 7919}}) {
    const std::optional<FixedScale> fixed = ServerScale(c.screen, c.window);
    if (fixed) {
      ExpectEverySampleInItsPixel(c.screen, c.window, *fixed);
    } else {
      EXPECT_GT(c.window / std::gcd(c.screen, c.window), 1000) << c.screen << " to " << c.window << " has a scale";
    }
  }
}

TEST(WindowServerScale, TheDefaultWindowAndFullScreenSizesHaveOne) {
  for (int window : {960, 1280, 1440, 1600, 1920}) EXPECT_TRUE(ServerScale(320, window)) << window;
  for (int window : {720, 960, 1080, 1200}) EXPECT_TRUE(ServerScale(200, window)) << window;
  EXPECT_FALSE(ServerScale(320, 0));
}

}  // namespace
}  // namespace tileeng
