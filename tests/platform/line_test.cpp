// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/runtime_error.h"
#include "support/fake_machine.h"

namespace tileeng {
namespace {

using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

class LineTest : public ::testing::Test {
 protected:
  static constexpr uint8_t kInk = 9;

  PixelSet Draw(int x1, int y1, int x2, int y2) {
    hardware.screen.fill(0);
    display.DrawLine(static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
                     static_cast<int16_t>(y2), kInk);
    return Lit();
  }
  PixelSet DrawToReal(int x1, int y1, float x2, float y2) {
    hardware.screen.fill(0);
    display.DrawLine(static_cast<int16_t>(x1), static_cast<int16_t>(y1), x2, y2, kInk);
    return Lit();
  }
  PixelSet Lit() const {
    PixelSet lit;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const uint8_t b = hardware.screen[y * kScreenWidth + x];
        if (b != 0) {
          EXPECT_EQ(b, kInk);
          lit.insert({x, y});
        }
      }
    }
    for (int i = kVisibleBytes; i < kScreenMemoryBytes; ++i) EXPECT_EQ(hardware.screen[i], 0);
    return lit;
  }

  Hardware hardware;
  testing::FakeMachine machine{hardware};
  Display display{hardware, machine};
};

// The pixels of an on-screen line drawn from its left end, from the closed form of the
// quarter-biased stepping: the minor coordinate at step j is floor(j * minor / major + 3/4).
PixelSet Biased(Pixel from, Pixel to) {
  if (to.first < from.first) std::swap(from, to);
  const int dx = to.first - from.first;
  const int dy = to.second - from.second;
  const int a = std::abs(dy);
  const int s = dy < 0 ? -1 : 1;
  PixelSet pixels;
  if (dx == 0) {
    for (int j = 0; j <= a; ++j) pixels.insert({from.first, from.second + s * j});
  } else if (a < dx) {
    for (int j = 0; j <= dx; ++j) {
      pixels.insert({from.first + j, from.second + s * ((4 * j * a + 3 * dx) / (4 * dx))});
    }
  } else {
    for (int j = 0; j <= a; ++j) {
      pixels.insert({from.first + (4 * j * dx + 3 * a) / (4 * a), from.second + s * j});
    }
  }
  return pixels;
}

TEST_F(LineTest, SteppingTable) {
  struct Case {
    int x1, y1, x2, y2;
    PixelSet pixels;
  };
  const Case cases[] = {
      {0, 0, 4, 1, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {0, 0, 3, 1, {{0, 0}, {1, 1}, {2, 1}, {3, 1}}},
      // Given right to left, the line is still drawn from its left end.
      {4, 1, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {4, 0, 0, 1, {{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
      // y-major, downwards and upwards.
      {0, 0, 1, 4, {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}},
      {1, 4, 0, 0, {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}},
      {10, 10, 11, 6, {{10, 10}, {11, 9}, {11, 8}, {11, 7}, {11, 6}}},
      // Diagonal: a equals dx counts as y-major.
      {2, 2, 5, 5, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}},
      {7, 7, 7, 7, {{7, 7}}},
      {3, 9, 3, 6, {{3, 6}, {3, 7}, {3, 8}, {3, 9}}},
      {5, 0, 1, 0, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Draw(c.x1, c.y1, c.x2, c.y2), c.pixels)
        << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
  }
}

TEST_F(LineTest, EveryShortLineMatchesTheBiasedClosedForm) {
  for (int dx = -9; dx <= 9; ++dx) {
    for (int dy = -9; dy <= 9; ++dy) {
      const Pixel from{100, 100};
      const Pixel to{100 + dx, 100 + dy};
      ASSERT_EQ(Draw(from.first, from.second, to.first, to.second), Biased(from, to))
          << "to (" << to.first << "," << to.second << ")";
    }
  }
}

TEST_F(LineTest, ClippedLinesStartAtTheRoundedCrossing) {
  struct Case {
    int x1, y1, x2, y2;
    Pixel from, to;  // the segment that is left after clipping
  };
  const Case cases[] = {
      // Crosses x = 0 at y = 39.5, which rounds away from the start to 40.
      {159, 119, -41, 19, {0, 40}, {159, 119}},
      {-41, 19, 159, 119, {0, 40}, {159, 119}},
      // Negative offset -20.5 rounds to -21: y 198, where rounding half up would give 199.
      {159, 119, -41, 219, {0, 198}, {159, 119}},
      // Far end beyond x = 319, crossing at y = 179.5: the far end is the one moved, by an
      // offset of -420.5 that rounds to -421.
      {160, 100, 1160, 600, {160, 100}, {319, 179}},
      // Two cuts in turn, x = 0 then y = 0: crossing at x = 66.67.
      {100, 100, -100, -500, {67, 0}, {100, 100}},
      // Both ends off the screen on different sides.
      {-100, 50, 500, 50, {0, 50}, {319, 50}},
      {30, -5000, 30, 5000, {30, 0}, {30, 199}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Draw(c.x1, c.y1, c.x2, c.y2), Biased(c.from, c.to))
        << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
  }
}

TEST_F(LineTest, LinesWhollyOffTheScreenDrawNothing) {
  const int cases[][4] = {
      {-10, -10, -1, 50},    // both left of x = 0
      {0, 200, 319, 250},    // both below
      {-10, 5, 5, -10},      // passes by the top-left corner
      {330, 190, 310, 230},  // passes by the bottom-right corner
      {-32768, -32768, 32767, -1},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Draw(c[0], c[1], c[2], c[3]).empty()) << c[0] << "," << c[1];
  }
}

TEST_F(LineTest, ExtremeEndPointsStayOnTheScreen) {
  // Radial lines to far-away points: every pixel lands on the screen and the centre is lit.
  const int far[][2] = {{32767, 32767}, {-32768, 32767}, {-32768, -32768}, {32767, -100}};
  for (const auto& f : far) {
    const PixelSet lit = Draw(160, 100, f[0], f[1]);
    EXPECT_TRUE(lit.count({160, 100})) << f[0] << "," << f[1];
  }
}

TEST_F(LineTest, ColourUsesTheLowByte) {
  display.DrawLine(int16_t{0}, int16_t{0}, int16_t{2}, int16_t{0}, 256 + 7);
  EXPECT_EQ(hardware.screen[1], 7);
}

TEST_F(LineTest, RealEndPointRoundsHalfToEvenAndKeepsLow16Bits) {
  struct Case {
    float x2, y2;
    Pixel end;
  };
  const Case cases[] = {
      {4.5f, 0.5f, {4, 0}},
      {5.5f, 2.5f, {6, 2}},
      {3.49f, 1.51f, {3, 2}},
      {65546.0f, 0.0f, {10, 0}},  // 65,546 leaves 10 in the low 16 bits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawToReal(0, 0, c.x2, c.y2), Biased({0, 0}, c.end)) << c.x2 << "," << c.y2;
  }
  // -1.5 rounds to -2, off the screen: only the start point is left.
  EXPECT_EQ(DrawToReal(0, 0, -1.5f, 0.0f), (PixelSet{{0, 0}}));
}

// The nearest integer to x, halves to even, reduced to its low 16 bits; 0 for NaN and the
// infinities.
int16_t RoundedLow16(float x) {
  const double v = x;
  if (!std::isfinite(v)) return 0;
  double rounded = std::floor(v);
  const double rest = v - rounded;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(rounded, 2.0) != 0)) rounded += 1;
  double low = std::fmod(rounded, 65536.0);
  if (low < 0) low += 65536.0;
  return static_cast<int16_t>(static_cast<uint16_t>(low));
}

TEST_F(LineTest, RealEndPointsDrawAsTheirRoundedLow16Bits) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  std::vector<float> reals = {0.0f,
                              -0.0f,
                              0.49999997f,
                              0.5f,
                              1.5f,
                              -0.5f,
                              -2.5f,
                              32767.5f,
                              32768.5f,
                              -32768.5f,
                              65535.5f,
                              98304.0f,
                              -98304.5f,
                              1e10f,
                              -1e10f,
                              0x1p31f,
                              0x1p31f + 256.0f,
                              -0x1p31f - 768.0f,
                              0x1p38f + 0x1p15f,
                              0x1p39f,
                              0x1p62f,
                              -0x1p62f,
                              0x1p63f,
                              0x1p64f,
                              3e38f,
                              -3e38f,
                              1e-40f,
                              kInfinity,
                              -kInfinity,
                              std::numeric_limits<float>::quiet_NaN()};
  for (int k = -140000; k <= 140000; k += 997) reals.push_back(static_cast<float>(k) / 2);
  Hardware expected;
  testing::FakeMachine expectedMachine{expected};
  Display expectedDisplay{expected, expectedMachine};
  for (float x : reals) {
    for (float y : {x, 50.0f}) {
      hardware.screen.fill(0);
      expected.screen.fill(0);
      display.DrawLine(int16_t{160}, int16_t{100}, x, y, kInk);
      expectedDisplay.DrawLine(int16_t{160}, int16_t{100}, RoundedLow16(x), RoundedLow16(y), kInk);
      ASSERT_EQ(hardware.screen, expected.screen) << x << "," << y;
    }
  }
}

// The routine for a line from a point on the screen draws exactly the general line, counts what
// it plotted, and falls back to the general clipping when its start is off the screen after all.
TEST_F(LineTest, FromAScreenPointDrawsTheGeneralLineAndCountsItsPixels) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const std::vector<float> special = {
      -41.5f,    -0.5f,    0.5f,   159.0f,  199.5f,    200.5f,
      319.5f,    320.5f,   359.0f, -101.0f, 299.0f,    32767.0f,
      -32768.0f, 65535.5f, 1e10f,  -1e10f,  kInfinity, std::numeric_limits<float>::quiet_NaN()};
  std::vector<float> ends = special;
  for (int k = -1200; k <= 1200; k += 97) ends.push_back(static_cast<float>(k) / 3);
  const Pixel starts[] = {{159, 119}, {0, 0}, {319, 199}, {0, 199}, {319, 0}, {-5, 100}, {160, 250}};
  Hardware expected;
  testing::FakeMachine expectedMachine{expected};
  Display expectedDisplay{expected, expectedMachine};
  auto check = [&](const Pixel& start, float x, float y) {
    hardware.screen.fill(0);
    expected.screen.fill(0);
    const auto x1 = static_cast<int16_t>(start.first), y1 = static_cast<int16_t>(start.second);
    const int plotted = display.DrawLineFromScreenPoint(x1, y1, x, y, kInk);
    expectedDisplay.DrawLine(x1, y1, x, y, kInk);
    ASSERT_EQ(hardware.screen, expected.screen) << start.first << "," << start.second << " to " << x << "," << y;
    ASSERT_EQ(plotted, std::count(hardware.screen.begin(), hardware.screen.end(), kInk)) << x << "," << y;
  };
  for (const Pixel& start : starts) {
    for (float a : ends) {
      for (float b : special) {
        check(start, a, b);
        check(start, b, a);
      }
    }
  }
}

}  // namespace
}  // namespace tileeng
