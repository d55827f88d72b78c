// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/runtime_error.h"
#include "support/fake_machine.h"

namespace tileeng {
namespace {

// Checks which pixels FillBox changes, by reading screen memory directly after each call. The
// fixture joins a Display to a fake machine and a Hardware whose screen starts at zero, so a fill
// colour other than 0 marks just the pixels drawn. Tests that draw several boxes clear the screen
// between them, or old pixels would count as spills.
class FillBoxTest : public ::testing::Test {
 protected:
  // Number of visible pixels of `colour`, and whether all lie within the rectangle given.
  int Count(uint8_t colour) const {
    int n = 0;
    for (int i = 0; i < kVisibleBytes; ++i) n += hardware.screen[i] == colour;
    return n;
  }
  bool OnlyInside(uint8_t colour, int left, int top, int right, int bottom) const {
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const bool inside = x >= left && x <= right && y >= top && y <= bottom;
        // Colour and position must agree at each pixel, so a hole inside the box fails just as a
        // pixel outside it does.
        if ((hardware.screen[y * kScreenWidth + x] == colour) != inside) return false;
      }
    }
    return true;
  }

  Hardware hardware;
  testing::FakeMachine machine{hardware};
  Display display{hardware, machine};
};

TEST_F(FillBoxTest, WholeScreenLeavesTheHiddenBytes) {
  display.FillBox(0, 0, 319, 199, 5);
  EXPECT_EQ(Count(5), kVisibleBytes);
  EXPECT_EQ(hardware.screen[kVisibleBytes], 0);
}

TEST_F(FillBoxTest, CornersInEitherOrderFillTheSameBox) {
  const int corners[][4] = {{5, 15, 10, 20}, {10, 20, 5, 15}, {10, 15, 5, 20}, {5, 20, 10, 15}};
  for (const auto& c : corners) {
    hardware.screen.fill(0);
    display.FillBox(static_cast<int16_t>(c[0]), static_cast<int16_t>(c[1]), static_cast<int16_t>(c[2]),
                    static_cast<int16_t>(c[3]), 3);
    EXPECT_TRUE(OnlyInside(3, 5, 15, 10, 20)) << c[0] << "," << c[1];
  }
}

TEST_F(FillBoxTest, CutToTheScreen) {
  // Both corners belong to the box: cut at the left and top edges, -5 to 3 leaves columns 0 to 3
  // and -5 to 2 leaves rows 0 to 2.
  display.FillBox(-5, -5, 3, 2, 1);
  EXPECT_TRUE(OnlyInside(1, 0, 0, 3, 2));
  hardware.screen.fill(0);
  display.FillBox(300, 190, 32767, 32767, 1);
  EXPECT_TRUE(OnlyInside(1, 300, 190, 319, 199));
  EXPECT_EQ(hardware.screen[kVisibleBytes], 0);
}

TEST_F(FillBoxTest, OffTheScreenDrawsNothing) {
  display.FillBox(-10, -10, -1, -1, 1);
  display.FillBox(320, 0, 400, 199, 1);
  display.FillBox(0, 200, 319, 300, 1);
  EXPECT_EQ(Count(1), 0);
  EXPECT_EQ(hardware.screen[kVisibleBytes], 0);
}

// Rows are filled in pieces of 16 pixels and a last piece that ends at the row's end.
TEST_F(FillBoxTest, EveryWidthFillsItsRowsExactly) {
  for (int width = 1; width <= kScreenWidth; width += width < 40 || width > 300 ? 1 : 37) {
    // A third of the spare columns goes to the left, so the starting column shifts with the width:
    // width 40 starts at 280 / 3 = 93 and ends at 132.
    const int left = (kScreenWidth - width) / 3;
    hardware.screen.fill(0);
    display.FillBox(static_cast<int16_t>(left), 7, static_cast<int16_t>(left + width - 1), 9, 2);
    EXPECT_TRUE(OnlyInside(2, left, 7, left + width - 1, 9)) << width;
  }
}

TEST_F(FillBoxTest, ColourUsesTheLowByte) {
  // 300 is 256 + 44, and the low byte keeps 44.
  display.FillBox(0, 0, 0, 0, 300);
  EXPECT_EQ(hardware.screen[0], 44);
}

}  // namespace
}  // namespace tileeng
