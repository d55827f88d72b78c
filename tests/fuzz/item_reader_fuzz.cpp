// SPDX-License-Identifier: GPL-2.0-or-later
// The item reader on any bytes: integer and text items in an order the first byte chooses,
// until the file runs out. Every item must take at least one byte, and only the reader's own
// run-time errors may end it. Plain decimal items are checked against strtod rounded to even.
#include <cfenv>
#include <cmath>
#include <optional>

#include "fuzz_support.h"
#include "platform/numbers.h"

namespace tileeng::fuzz {
namespace {

// Digits with an optional sign and point, at most 15 of them, which a double holds exactly
// enough that rounding it to even gives the exact answer.
bool IsPlainDecimal(std::string_view text) {
  size_t digits = 0, points = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9')
      ++digits;
    else if (c == '.')
      ++points;
    else if ((c != '+' && c != '-') || i != 0)
      return false;
  }
  return digits > 0 && digits <= 15 && points <= 1;
}

void CheckPlainDecimal(std::string_view text) {
  if (!IsPlainDecimal(text)) return;
  const std::string item(text);
  const double rounded = std::nearbyint(std::strtod(item.c_str(), nullptr));
  const std::optional<int16_t> value = IntegerItemValue(item);
  if (rounded < -32768 || rounded > 32767)
    FUZZ_CHECK(!value);
  else
    FUZZ_CHECK(value && *value == static_cast<int16_t>(rounded));
}

void ReadItems(uint8_t kinds, std::span<const uint8_t> file) {
  MemorySource in(file);
  try {
    for (int item = 0;; ++item) {
      const size_t before = in.Position();
      if ((kinds >> (item % 8)) & 1)
        FUZZ_CHECK(ReadTextItemFrom(in).size() <= kMaxItemLength);
      else
        ReadIntegerItemFrom(in);
      FUZZ_CHECK(in.Position() > before);
    }
  } catch (const RuntimeError& error) {
    FUZZ_CHECK(IsReaderError(error));
  }
}

}  // namespace
}  // namespace tileeng::fuzz

TILEENG_FUZZ_TARGET(bytes) {
  if (bytes.empty()) return;
  std::fesetround(FE_TONEAREST);
  const std::span<const uint8_t> file = bytes.subspan(1);
  ReadItems(bytes[0], file);
  CheckPlainDecimal(AsText(file));
}
