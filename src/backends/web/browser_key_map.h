// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Browser keydown events as PC keys: what the BIOS would have put in its buffer for the same
// key. The DOM's `key` gives the character as typed (layout and Shift applied) and the names of
// the other keys; `code` names the physical key, used for letters under Alt.
#include <string_view>

#include "platform/hardware.h"

namespace tileeng {

struct BrowserModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

struct BrowserKeyAction {
  enum class Kind {
    Key,               // `key` goes into the queue; the browser's own action is prevented
    NoText,            // a key with no key text (Shift, Ctrl, Alt alone...): counts as a press only
    ToggleFullscreen,  // Alt+Enter, F11: the page's own, never seen by the game
    ToggleGuide,       // F1, ?: the page's key guide (no screen of the game acts on either)
    Browser,           // left to the browser: reload, developer tools, Tab, shortcuts with Ctrl or Meta
  };
  Kind kind = Kind::NoText;
  KeyPress key;
  friend bool operator==(const BrowserKeyAction&, const BrowserKeyAction&) = default;
};

BrowserKeyAction MapBrowserKey(std::string_view key, std::string_view code, BrowserModifiers modifiers);

}  // namespace tileeng
