// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// 6-bit DAC values and 8-bit colour values of PNG and GIMP palettes. Scaling up repeats the
// top bits in the bottom ones (63 gives 255); scaling down drops the two low bits, so a 6-bit
// value comes back unchanged.
#include <cstdint>

#include "platform/screen_image.h"

namespace tileeng::datatool {

inline uint8_t DacTo8Bit(uint8_t dac) { return WidenDacComponent(dac); }  // as the screen shows it
inline uint8_t EightBitToDac(uint8_t value) { return static_cast<uint8_t>(value >> 2); }

}  // namespace tileeng::datatool
