#pragma once
#include <cstdint>
#include <string>

namespace tileeng {

// A minus sign or a blank, the decimal digits, one blank: 12 -> " 12 ", -5 -> "-5 ".
std::string NumberForm(int16_t value);

}  // namespace tileeng
