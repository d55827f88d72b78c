// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The keys of a PC keyboard as the game and the backends see them: the key poll's texts for
// the keys the screens act on, and every named key with the ASCII and scan codes (set 1) a US
// keyboard delivers. Scripts and every backend type keys through the same table, so a replay
// and a player give the same codes.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/hardware.h"

namespace tileeng {

// Key poll texts: one character for an ordinary key, "\0" + the scan character for an
// extended key.
inline constexpr std::string_view kUpKey{"\0H", 2};
inline constexpr std::string_view kDownKey{"\0P", 2};
inline constexpr std::string_view kLeftKey{"\0K", 2};
inline constexpr std::string_view kRightKey{"\0M", 2};
inline constexpr std::string_view kEnterKey = "\r";
inline constexpr std::string_view kEscKey = "\x1b";

// The key of a NAME: one printable character (case-sensitive) or Up Down Left Right Enter Esc
// Tab Space Backspace Home End PageUp PageDown Insert Delete F1..F12.
std::optional<KeyPress> KeyByName(std::string_view name);

// Set-1 scan code of the key that types `c` on a US keyboard (0 when there is none).
uint8_t ScanCodeOfCharacter(char c);

}  // namespace tileeng
