// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <set>

#include "platform/font8x8.h"

namespace tileeng {
namespace {

// Pins down what Glyph8x8 returns for chosen character codes: printable ones get distinct,
// non-blank shapes, others are blank, and capitals keep a free margin.
TEST(FontTest, PrintableCharactersHaveDistinctShapes) {
  std::set<std::array<uint8_t, 8>> shapes;
  for (int c = 33; c <= 126; ++c) {
    const auto& glyph = Glyph8x8(static_cast<unsigned char>(c));
    EXPECT_NE(glyph, (std::array<uint8_t, 8>{})) << c;
    shapes.insert(glyph);
  }
  // A set drops duplicates, so 94 entries for codes 33 to 126 means that no two match.
  EXPECT_EQ(shapes.size(), 94u);
}

TEST(FontTest, SpaceAndUnprintableCodesAreBlank) {
  // 32 and 127 are the codes just outside the printable range.
  for (int c : {0, 13, 31, 32, 127, 176, 255}) {
    EXPECT_EQ(Glyph8x8(static_cast<unsigned char>(c)), (std::array<uint8_t, 8>{})) << c;
  }
}

TEST(FontTest, CapitalsLeaveTheBottomRowAndTheRightColumnFree) {
  // The cell's last row and column separate neighbouring characters and lines.
  for (int c = 'A'; c <= 'Z'; ++c) {
    const auto& glyph = Glyph8x8(static_cast<unsigned char>(c));
    EXPECT_EQ(glyph[7], 0) << static_cast<char>(c);
    for (uint8_t row : glyph) EXPECT_EQ(row & 1, 0) << static_cast<char>(c);
  }
}

}  // namespace
}  // namespace tileeng
