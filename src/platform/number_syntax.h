#pragma once
// The number syntax of an integer item read from a file.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tileeng {

// Value of the text of an integer item: blanks, tabs, CR and LF are ignored; an optional sign,
// then decimal digits with an optional point and exponent (E or D), or &H hexadecimal or &O
// octal digits; anything after the number is ignored and no digits at all is 0. The value is
// rounded to the nearest integer, halves to even. Nothing when it lies outside the 16-bit range.
std::optional<int16_t> IntegerItemValue(std::string_view item);

}  // namespace tileeng
