// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "web/browser_key_map.h"

namespace tileeng {
namespace {

using Kind = BrowserKeyAction::Kind;

// Checks how a browser keydown is sorted: into a PC key for the game, a command of the page such
// as full screen, a key without text, or one left to the browser. MapBrowserKey gets the event's
// key (what was typed), its code (the physical key) and the modifiers. Each table row pairs such
// an event with the action expected. Neither key nor code is enough alone, and the rows show which
// one decides.
constexpr BrowserKeyAction Key(uint8_t ascii, uint8_t scan) { return {Kind::Key, {ascii, scan}}; }
constexpr BrowserKeyAction Only(Kind kind) { return {kind, {}}; }

constexpr BrowserModifiers kNone{};
// The fields are Shift, Ctrl, Alt and Meta, in that order.
constexpr BrowserModifiers kShift{true, false, false, false};
constexpr BrowserModifiers kCtrl{false, true, false, false};
constexpr BrowserModifiers kAlt{false, false, true, false};
// AltGr arrives as Ctrl and Alt together, so a rule for Ctrl must look at Alt as well or it would
// swallow characters such as '@'.
constexpr BrowserModifiers kAltGr{false, true, true, false};
constexpr BrowserModifiers kMeta{false, false, false, true};

struct KeyCase {
  const char* key;
  const char* code;
  BrowserModifiers modifiers;
  BrowserKeyAction expected;
};

TEST(WebKeyMap, KeydownGivesTheKeysOfAPcKeyboard) {
  // The typed text decides for characters: Numpad4 is an arrow or the digit 4 depending on key,
  // and '@' gets the 0x03 of the 2 key though Q was pressed. With Alt the physical key decides, so
  // Option+X still gives 0x2D. Function keys change scan code with the modifier: F1 is 84 with
  // Shift, F10 is 68 alone and 113 with Alt.
  const KeyCase cases[] = {
      {"Enter", "Enter", kNone, Key(13, 0x1C)},
      {"Enter", "NumpadEnter", kNone, Key(13, 0x1C)},
      {"Escape", "Escape", kNone, Key(27, 0x01)},
      {"Backspace", "Backspace", kNone, Key(8, 0x0E)},
      {" ", "Space", kNone, Key(32, 0x39)},
      {"ArrowUp", "ArrowUp", kNone, Key(0, 72)},
      {"ArrowDown", "ArrowDown", kNone, Key(0, 80)},
      {"ArrowLeft", "ArrowLeft", kNone, Key(0, 75)},
      {"ArrowRight", "ArrowRight", kNone, Key(0, 77)},
      {"ArrowLeft", "Numpad4", kNone, Key(0, 75)},  // Num Lock off
      {"Home", "Home", kNone, Key(0, 71)},
      {"End", "End", kNone, Key(0, 79)},
      {"PageUp", "PageUp", kNone, Key(0, 73)},
      {"PageDown", "PageDown", kNone, Key(0, 81)},
      {"Insert", "Insert", kNone, Key(0, 82)},
      {"Delete", "Delete", kNone, Key(0, 83)},
      {"F2", "F2", kNone, Key(0, 60)},
      {"F10", "F10", kNone, Key(0, 68)},
      {"F1", "F1", kShift, Key(0, 84)},
      {"F10", "F10", kAlt, Key(0, 113)},
      {"s", "KeyS", kNone, Key('s', 0x1F)},
      {"L", "KeyL", kShift, Key('L', 0x26)},
      {"1", "Digit1", kNone, Key('1', 0x02)},
      {"!", "Digit1", kShift, Key('!', 0x02)},
      {"4", "Numpad4", kNone, Key('4', 0x05)},  // Num Lock on: the digit, typed
      {"x", "KeyX", kAlt, Key(0, 0x2D)},
      {"\xE2\x89\x88", "KeyX", kAlt, Key(0, 0x2D)},  // Option+X on a Mac types a character
      {"1", "Digit1", kAlt, Key(0, 120)},
      {"0", "Digit0", kAlt, Key(0, 129)},
      {"@", "KeyQ", kAltGr, Key('@', 0x03)},  // AltGr+Q on a German layout
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(MapBrowserKey(c.key, c.code, c.modifiers), c.expected) << c.key << " " << c.code;
  }
}

TEST(WebKeyMap, KeysWithoutTextAndThePagesOwnKeys) {
  // The order of the rules matters. The Control key itself is reported with Ctrl set, yet it is
  // NoText and not a browser shortcut, while the Meta key goes to the browser. F1 opens the guide
  // just when pressed alone: with Shift it is a game key and with Ctrl the browser's. '?' toggles
  // the guide, but not when Alt is held too. Enter needs Alt to toggle full screen.
  const KeyCase cases[] = {
      {"Shift", "ShiftLeft", kShift, Only(Kind::NoText)},
      {"Control", "ControlLeft", kCtrl, Only(Kind::NoText)},
      {"Alt", "AltLeft", kAlt, Only(Kind::NoText)},
      {"Clear", "Numpad5", kNone, Only(Kind::NoText)},
      {"Dead", "BracketLeft", kNone, Only(Kind::NoText)},
      {"\xC3\xA9", "Digit2", kNone, Only(Kind::NoText)},     // é: no ASCII character
      {"\xE2\x82\xAC", "KeyE", kAltGr, Only(Kind::NoText)},  // AltGr+E: the euro sign
      {"Enter", "Enter", kAlt, Only(Kind::ToggleFullscreen)},
      {"F11", "F11", kNone, Only(Kind::ToggleFullscreen)},
      {"F1", "F1", kNone, Only(Kind::ToggleGuide)},
      {"?", "Slash", kShift, Only(Kind::ToggleGuide)},
      {"F1", "F1", kCtrl, Only(Kind::Browser)},
      {"Tab", "Tab", kNone, Only(Kind::Browser)},
      {"Tab", "Tab", kShift, Only(Kind::Browser)},
      // Ctrl with any key: the browser's shortcuts (find, print, save, zoom), never the game's.
      {"Enter", "Enter", kCtrl, Only(Kind::Browser)},
      {"a", "KeyA", kCtrl, Only(Kind::Browser)},
      {"f", "KeyF", kCtrl, Only(Kind::Browser)},
      {"Z", "KeyZ", BrowserModifiers{true, true, false, false}, Only(Kind::Browser)},
      {"F2", "F2", kCtrl, Only(Kind::Browser)},
      {"[", "BracketLeft", kCtrl, Only(Kind::Browser)},
      {"+", "Equal", BrowserModifiers{true, true, false, false}, Only(Kind::Browser)},
      {"0", "Digit0", kCtrl, Only(Kind::Browser)},
      {"ArrowLeft", "ArrowLeft", kCtrl, Only(Kind::Browser)},
      {"Escape", "Escape", kCtrl, Only(Kind::Browser)},
      {"?", "Slash", BrowserModifiers{true, false, true, false}, Only(Kind::NoText)},
      {"F5", "F5", kNone, Only(Kind::Browser)},
      {"F12", "F12", kNone, Only(Kind::Browser)},
      {"r", "KeyR", kMeta, Only(Kind::Browser)},
      {"Meta", "MetaLeft", kMeta, Only(Kind::Browser)},
      {"AudioVolumeUp", "AudioVolumeUp", kNone, Only(Kind::Browser)},
  };
  for (const KeyCase& c : cases) {
    // A mismatch is reported without leaving the loop, so one run shows all the rows that fail.
    EXPECT_EQ(MapBrowserKey(c.key, c.code, c.modifiers), c.expected) << c.key << " " << c.code;
  }
}

}  // namespace
}  // namespace tileeng
