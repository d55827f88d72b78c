// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The on-screen pad's buttons for the keys the game waits for, so that a touch player needs no
// more taps than a keyboard player needs keys: in the walking loop "save" and "load", at a
// prompt one button a key it takes, named as the key ("1" ... "5", "Esc", letters). The pad's
// own arrows stay the arrows'.
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace tileeng {

struct KeyButton {
  std::string label;  // what the button shows, its accessible name
  std::string key;    // the key it types, as KeyByName names it
  friend bool operator==(const KeyButton&, const KeyButton&) = default;
};

std::vector<KeyButton> KeyButtonsFor(const KeyWait& wait);

// The buttons as the page takes them: "label\tkey" lines.
std::string KeyButtonLines(const std::vector<KeyButton>& buttons);

}  // namespace tileeng
