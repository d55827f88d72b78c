// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/locations.h"
#include "raised_error.h"

namespace tileeng {
namespace {

// Checks the number helpers: the text form of a 16-bit integer, rounding a real to such an
// integer, and rounding down to a whole real. Values sit at the edges, where a slightly different
// rule would give another result, and rounding out of range must raise an overflow that names its
// own location.
TEST(NumberFormTest, SignOrBlankDigitsThenBlank) {
  struct Case {
    int16_t value;
    const char* form;
  };
  const Case cases[] = {
      {0, " 0 "}, {12, " 12 "}, {-5, "-5 "}, {-1, "-1 "}, {100, " 100 "}, {32767, " 32767 "}, {-32768, "-32768 "},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberForm(c.value), c.form) << c.value;
}

using testing::RaisedError;

TEST(RoundToInteger, HalvesGoToEven) {
  // 0.49999999999999994 is the largest double below one half; adding 0.5 and rounding down would
  // wrongly make it 1.
  struct {
    double x;
    int16_t rounded;
  } const cases[] = {
      {2.5, 2},           {3.5, 4},
      {-1.5, -2},         {-2.5, -2},
      {0.5, 0},           {-0.5, 0},
      {1.4999999, 1},     {2.5000001, 3},
      {-0.4, 0},          {7.6, 8},
      {32767.4, 32767},   {-32768.5, -32768},
      {-32767.6, -32768}, {0.49999999999999994, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundToInteger(c.x), c.rounded) << c.x;
}

TEST(RoundToInteger, OutsideSixteenBitsIsOverflow) {
  // The range is judged after rounding: 32767.5 goes to the even 32768 and overflows, while
  // -32768.5 goes to -32768 and fits. NaN fails every ordered comparison, so a range check has to
  // reject it deliberately.
  const double cases[] = {32767.6,
                          32767.5,
                          -32768.6,
                          1e300,
                          -1e300,
                          std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
  for (double x : cases) {
    auto error = RaisedError([&] { RoundToInteger(x); });
    ASSERT_TRUE(error.has_value()) << x;
    EXPECT_EQ(error->code(), kOverflow) << x;
    EXPECT_EQ(error->where().offset, loc::kRoundToInteger.offset);
    EXPECT_EQ(error->where().segment, loc::kRoundToInteger.segment);
  }
}

TEST(FloorReal, RoundsTowardMinusInfinity) {
  // Cutting off the fraction would give 0 here; only negative fractions tell the two apart.
  EXPECT_EQ(FloorReal(-0.5), -1.0);
  EXPECT_EQ(FloorReal(14.99), 14.0);
  EXPECT_EQ(FloorReal(15.0), 15.0);
  EXPECT_EQ(FloorReal(-3.0), -3.0);
}

}  // namespace
}  // namespace tileeng
