// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/locations.h"
#include "platform/runtime_error.h"

namespace tileeng {

std::string NumberForm(int16_t value) {
  // Widened first: the magnitude of -32768 does not fit in 16 bits.
  const int wide = value;
  std::string form = wide < 0 ? "-" : " ";
  form += std::to_string(wide < 0 ? -wide : wide);
  form += ' ';
  return form;
}

namespace {

// Far beyond any exponent or digit count that can matter, and far from int64 overflow.
constexpr int64_t kSaturation = 1'000'000'000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c, int base) {
  // Starts at `base` so that a character that is no digit at all fails the same final test as a
  // digit too large for the base, such as 9 in octal.
  int value = base;
  if (IsDigit(c))
    value = c - '0';
  else if (c >= 'a' && c <= 'f')
    value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    value = c - 'A' + 10;
  return value < base ? value : -1;
}

std::optional<int16_t> InRange(bool negative, int64_t magnitude) {
  int64_t value = negative ? -magnitude : magnitude;
  if (value < -32768 || value > 32767) return std::nullopt;
  return static_cast<int16_t>(value);
}

std::optional<int16_t> RadixValue(std::string_view digits, int base, bool negative) {
  int64_t magnitude = 0;
  for (char c : digits) {
    int d = DigitValue(c, base);
    if (d < 0) break;
    // Capped at each step, so a long run of digits cannot overflow; the cap itself is still far
    // outside the range InRange accepts.
    magnitude = std::min(magnitude * base + d, kSaturation);
  }
  return InRange(negative, magnitude);
}

// Decimal value 0.digits x 10^pointPosition, rounded to an integer exactly (no binary
// conversion in between, so 2.5 is a true tie however many digits follow).
std::optional<int16_t> DecimalValue(std::string digits, int64_t pointPosition, bool negative) {
  size_t lead = digits.find_first_not_of('0');
  if (lead == std::string::npos) return 0;
  digits.erase(0, lead);
  // Each leading zero dropped moves the point one place: 0.05 arrives as "005" with the point at 1
  // and becomes "5" with the point at -1.
  pointPosition -= static_cast<int64_t>(lead);
  digits.erase(digits.find_last_not_of('0') + 1);
  if (pointPosition > 5) return std::nullopt;  // at least 100,000
  if (pointPosition < 0) return 0;             // below 0.1
  const auto whole = static_cast<size_t>(pointPosition);
  int64_t magnitude = 0;
  // Places beyond the last digit count as zeros: 12E2 has digits "12" and the point at 4, giving
  // 1200.
  for (size_t k = 0; k < whole; ++k) magnitude = magnitude * 10 + (k < digits.size() ? digits[k] - '0' : 0);
  if (digits.size() > whole) {
    char first = digits[whole];
    bool moreAfterHalf = digits.size() > whole + 1;  // trailing zeros are gone
    // A 5 with nothing after it is a tie and goes to the even neighbour: 2.5 gives 2, 3.5 gives 4,
    // but 2.51 gives 3.
    if (first > '5' || (first == '5' && (moreAfterHalf || magnitude % 2 != 0))) ++magnitude;
  }
  return InRange(negative, magnitude);
}

}  // namespace

std::optional<int16_t> IntegerItemValue(std::string_view item) {
  std::string text;
  // Blanks go wherever they stand, so "1 2" reads as 12.
  for (char c : item)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') text.push_back(c);
  size_t at = 0;
  // Gives NUL past the end, which matches no sign, digit or letter, so the scans below stop
  // without bounds checks of their own.
  auto peek = [&] { return at < text.size() ? text[at] : '\0'; };

  bool negative = false;
  if (peek() == '+' || peek() == '-') negative = text[at++] == '-';

  if (peek() == '&') {
    ++at;
    char radix = peek();
    if (radix == 'H' || radix == 'h') return RadixValue(std::string_view(text).substr(at + 1), 16, negative);
    if (radix == 'O' || radix == 'o') return RadixValue(std::string_view(text).substr(at + 1), 8, negative);
    return 0;
  }

  std::string digits;
  int64_t pointPosition = 0;
  // pointPosition counts the digits before the point, and the exponent then shifts it: 12.5E1
  // gives "125" with the point at 2 + 1 = 3, so 125.
  for (; IsDigit(peek()); ++at, ++pointPosition) digits.push_back(text[at]);
  if (peek() == '.')
    for (++at; IsDigit(peek()); ++at) digits.push_back(text[at]);
  // Returns before the exponent is looked at, so "E5" is 0.
  if (digits.empty()) return 0;

  char e = peek();
  if (e == 'E' || e == 'e' || e == 'D' || e == 'd') {
    ++at;
    bool negativeExponent = false;
    if (peek() == '+' || peek() == '-') negativeExponent = text[at++] == '-';
    int64_t exponent = 0;
    // The cap keeps an absurdly long exponent from overflowing, while its value still puts
    // ordinary numbers out of range or down to 0.
    for (; IsDigit(peek()); ++at) exponent = std::min(exponent * 10 + (text[at] - '0'), kSaturation);
    pointPosition += negativeExponent ? -exponent : exponent;
  }
  return DecimalValue(std::move(digits), pointPosition, negative);
}

double FloorReal(double x) { return std::floor(x); }

int16_t RoundToInteger(double x) {
  if (std::isnan(x)) RaiseRuntimeError(kOverflow, loc::kRoundToInteger);
  // Rounded by hand so the result does not depend on the floating-point environment.
  double down = std::floor(x);
  double rest = x - down;  // exact for every double
  double rounded = down;
  // `down` is the lower neighbour for negative values too: -2.5 has down = -3, which is odd, so
  // the tie goes up to -2.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0)) rounded = down + 1.0;
  // Tested after rounding: 32767.5 becomes 32768 and raises, while -32768.5 becomes -32768 and
  // passes. Infinities are caught here as well.
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) RaiseRuntimeError(kOverflow, loc::kRoundToInteger);
  return static_cast<int16_t>(rounded);
}

}  // namespace tileeng
