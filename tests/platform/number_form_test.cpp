/*
 * Checks that NumberForm writes a minus sign or a blank, the digits and a closing blank, up to
 * both ends of the 16-bit range.
 */
#include <gtest/gtest.h>

#include "platform/number_form.h"

namespace tileeng {
namespace {

TEST(NumberFormTest, SignOrBlankDigitsThenBlank) {
  struct Case {
    int16_t value;
    const char* form;
  };
  const Case cases[] = {
      {0, " 0 "},  {12, " 12 "},        {-5, "-5 "},           {-1, "-1 "},
      {100, " 100 "}, {32767, " 32767 "}, {-32768, "-32768 "},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberForm(c.value), c.form) << c.value;
}

}  // namespace
}  // namespace tileeng
