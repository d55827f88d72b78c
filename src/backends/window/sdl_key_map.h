// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// SDL keyboard events as PC keys: what the BIOS would have put in its buffer for the same key.
// Printable characters come from SDL_TEXTINPUT (as typed, with the layout and Shift applied);
// everything else comes from SDL_KEYDOWN.
#include <SDL_keyboard.h>

#include <cstdint>
#include <optional>

#include "platform/hardware.h"

namespace tileeng {

struct KeyDownAction {
  enum class Kind {
    Text,              // a printable key: its SDL_TEXTINPUT delivers it
    Key,               // `key` goes into the queue
    NoText,            // a key with no key text (Shift, Ctrl, Alt alone...): counts as a press only
    ToggleFullscreen,  // Alt+Enter, F11: the port's own, never seen by the game
    Screenshot,        // F12: the port's own
    ToggleGuide,       // F1: the port's key guide (no screen of the game acts on F1)
    ToggleSettings,    // F2: the port's settings page (nor on F2)
  };
  Kind kind = Kind::NoText;
  KeyPress key;
  friend bool operator==(const KeyDownAction&, const KeyDownAction&) = default;
};

// `mod` is the SDL_Keymod of the event.
KeyDownAction MapKeyDown(SDL_Keycode sym, uint16_t mod);

// One character of an SDL_TEXTINPUT text: printable ASCII 32..126 with its scan code, else nothing.
std::optional<KeyPress> MapTextCharacter(char c);

}  // namespace tileeng
