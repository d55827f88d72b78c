// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game's numbers as text and as reals: the number form that PRINT gives, the number syntax
// of an integer item read from a file, and the real-to-integer conversions.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tileeng {

// A minus sign or a blank, the decimal digits, one blank: 12 -> " 12 ", -5 -> "-5 ".
std::string NumberForm(int16_t value);

// Value of the text of an integer item: blanks, tabs, CR and LF are ignored; an optional sign,
// then decimal digits with an optional point and exponent (E or D), or &H hexadecimal or &O
// octal digits; anything after the number is ignored and no digits at all is 0. The value is
// rounded to the nearest integer, halves to even. Nothing when it lies outside the 16-bit range.
std::optional<int16_t> IntegerItemValue(std::string_view item);

// Largest integer <= x, as a real (-0.5 gives -1).
double FloorReal(double x);
// Nearest 16-bit integer, halves to the even integer; outside -32,768..32,767 raises
// error 6, "Overflow".
int16_t RoundToInteger(double x);

}  // namespace tileeng
