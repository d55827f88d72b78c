// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The PC 8 x 8 character shapes (code page 437) for the printable characters 32 to 126.
#include <array>
#include <cstdint>

namespace tileeng {

// Eight rows, top first; bit 7 is the leftmost pixel. Characters outside 32..126 draw blank.
const std::array<uint8_t, 8>& Glyph8x8(unsigned char c);

}  // namespace tileeng
