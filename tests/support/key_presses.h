// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The PC key presses the tests type: ASCII code and scan code, as the keyboard's queue holds them.
#include <cstdint>

#include "platform/hardware.h"

namespace tileeng::testing {

inline constexpr KeyPress kEnter{13, 0x1C};
inline constexpr KeyPress kEsc{27, 0x01};
inline constexpr KeyPress kUp{0, 72};
inline constexpr KeyPress kDown{0, 80};
inline constexpr KeyPress kLeft{0, 75};
inline constexpr KeyPress kRight{0, 77};

// A typed character with no scan code, as the game reads only its ASCII code.
inline constexpr KeyPress Char(char c) { return KeyPress{static_cast<uint8_t>(c), 0}; }

}  // namespace tileeng::testing
