// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/battle_picture.h"

#include <gtest/gtest.h>

namespace tileeng::datatool {
namespace {

TEST(BattlePicture, IsTheSameEveryTimeAndKeepsTheColoursOfTextAndPanels) {
  const BattlePicture first = GenerateBattlePicture();
  const BattlePicture second = GenerateBattlePicture();
  EXPECT_EQ(first.pixels, second.pixels);
  EXPECT_EQ(first.palette, second.palette);
  struct Colour {
    int index, r, g, b;
  };
  // Black and white for the battle panels' text, and the panel greys in order of lightness.
  for (const Colour& c : {Colour{0, 0, 0, 0}, Colour{15, 63, 63, 63}}) {
    EXPECT_EQ(first.palette[3 * c.index], c.r) << c.index;
    EXPECT_EQ(first.palette[3 * c.index + 1], c.g) << c.index;
    EXPECT_EQ(first.palette[3 * c.index + 2], c.b) << c.index;
  }
  EXPECT_LT(first.palette[3 * 25], first.palette[3 * 27]);
  EXPECT_LT(first.palette[3 * 27], first.palette[3 * 29]);
  for (uint8_t v : first.palette) EXPECT_LE(v, 63);
}

}  // namespace
}  // namespace tileeng::datatool
