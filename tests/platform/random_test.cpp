// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/random.h"

#include <gtest/gtest.h>

namespace tileeng {
namespace {

// Checks the random generator against known draws. A draw moves the 24-bit state on and returns
// the new state divided by 2^24, so 0xB49EC3 gives 0.7055475. Reseeding replaces the upper two
// bytes and keeps the low one.
TEST(RandomState, FirstDrawOfARun) {
  RandomState random;
  EXPECT_EQ(random.value(), 0x50000u);
  EXPECT_EQ(random.NextRandom(), 0.7055475f);
  EXPECT_EQ(random.value(), 0xB49EC3u);
  EXPECT_EQ(random.NextRandom(), 0.53342402f);
  EXPECT_EQ(random.value(), 0x888E7Au);
}

TEST(RandomState, ReseedAtNoonReplacesTheMiddleBits) {
  RandomState random;
  // 43200.0 is stored as 40E5 1800 0000 0000; 40E5 XOR 1800 = 58E5 goes above the kept low byte
  // 00.
  random.Reseed(43200.0);
  EXPECT_EQ(random.value(), 0x58E500u);
  EXPECT_EQ(random.NextRandom(), 0.5505335f);
  EXPECT_EQ(random.value(), 0x8CEFC3u);
}

TEST(RandomState, ReseedKeepsTheLowByte) {
  RandomState random;
  random.set(0x1234AB);
  random.Reseed(43200.0);
  EXPECT_EQ(random.value(), 0x58E5ABu);
  random.Reseed(0.0);
  EXPECT_EQ(random.value(), 0x0000ABu);
  random.Reseed(-1.0);  // BFF0 0000 ...: w3 XOR w2 = BFF0
  EXPECT_EQ(random.value(), 0xBFF0ABu);
}

TEST(RandomState, DrawsStayBelowOne) {
  RandomState random;
  // Even the largest state over 2^24 fits a float exactly, as 0.99999994, so rounding cannot reach
  // 1.
  random.set(0xFFFFFF);
  for (int i = 0; i < 1000; ++i) {
    float r = random.NextRandom();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
  }
}

}  // namespace
}  // namespace tileeng
