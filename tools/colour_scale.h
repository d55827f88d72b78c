#pragma once
// 6-bit DAC values and 8-bit colour values of PNG and GIMP palettes. Scaling up repeats the
// top bits in the bottom ones (63 gives 255); scaling down drops the two low bits, so a 6-bit
// value comes back unchanged.
#include <cstdint>

namespace tileeng::datatool {

inline uint8_t DacTo8Bit(uint8_t dac) { return static_cast<uint8_t>((dac << 2) | (dac >> 4)); }
inline uint8_t EightBitToDac(uint8_t value) { return static_cast<uint8_t>(value >> 2); }

}  // namespace tileeng::datatool
