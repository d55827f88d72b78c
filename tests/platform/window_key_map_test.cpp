// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "window/sdl_key_map.h"

namespace tileeng {
namespace {

using Kind = KeyDownAction::Kind;

// One row of a key table: the key and modifier state as SDL reports them, and the action they must
// give. The name in `what` identifies the row when it fails.
struct KeyDownCase {
  const char* what;
  SDL_Keycode sym;
  uint16_t mod;
  KeyDownAction expected;
};

// A key passed on as a character and a scan code; the character is 0 for keys that have none, such
// as the arrows.
constexpr KeyDownAction Key(uint8_t ascii, uint8_t scan) { return {Kind::Key, {ascii, scan}}; }
// An action without a key of its own; the character and scan code stay zero.
constexpr KeyDownAction Only(Kind kind) { return {kind, {}}; }

// Taking the array by reference lets N be deduced, so a table can grow without a count to update.
// EXPECT rather than ASSERT lets the remaining rows run after a wrong one.
template <size_t N>
void ExpectKeyDowns(const KeyDownCase (&cases)[N]) {
  for (const KeyDownCase& c : cases) {
    EXPECT_EQ(MapKeyDown(c.sym, c.mod), c.expected) << c.what;
  }
}

// The codes follow the PC BIOS. Ctrl with a letter gives its place in the alphabet, A as 1 and Z
// as 26, with or without Shift. Alt with a letter gives character 0 and the letter's usual scan
// code. Function keys move to another range for each modifier: F2 is 85 with Shift and 95 with
// Ctrl. Plain F1 and F2 are absent because the port takes them for itself, as a later test shows.
TEST(WindowKeyMap, KeyDownGivesTheKeysOfAPcKeyboard) {
  const KeyDownCase cases[] = {
      {"Enter", SDLK_RETURN, KMOD_NONE, Key(13, 0x1C)},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, Key(13, 0x1C)},
      {"Esc", SDLK_ESCAPE, KMOD_NONE, Key(27, 0x01)},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, Key(8, 0x0E)},
      {"Tab", SDLK_TAB, KMOD_NONE, Key(9, 0x0F)},
      {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT, Key(0, 0x0F)},
      {"Up", SDLK_UP, KMOD_NONE, Key(0, 72)},
      {"Down", SDLK_DOWN, KMOD_NONE, Key(0, 80)},
      {"Left", SDLK_LEFT, KMOD_NONE, Key(0, 75)},
      {"Right", SDLK_RIGHT, KMOD_NUM, Key(0, 77)},
      {"Home", SDLK_HOME, KMOD_NONE, Key(0, 71)},
      {"End", SDLK_END, KMOD_NONE, Key(0, 79)},
      {"PageUp", SDLK_PAGEUP, KMOD_NONE, Key(0, 73)},
      {"PageDown", SDLK_PAGEDOWN, KMOD_NONE, Key(0, 81)},
      {"Insert", SDLK_INSERT, KMOD_NONE, Key(0, 82)},
      {"Delete", SDLK_DELETE, KMOD_NONE, Key(0, 83)},
      {"Shift+F2", SDLK_F2, KMOD_LSHIFT, Key(0, 85)},
      {"F10", SDLK_F10, KMOD_NONE, Key(0, 68)},
      {"Shift+F1", SDLK_F1, KMOD_RSHIFT, Key(0, 84)},
      {"Ctrl+F2", SDLK_F2, KMOD_LCTRL, Key(0, 95)},
      {"Alt+F10", SDLK_F10, KMOD_LALT, Key(0, 113)},
      {"Ctrl+A", SDLK_a, KMOD_LCTRL, Key(1, 0x1E)},
      {"Ctrl+Shift+Z", SDLK_z, KMOD_RCTRL | KMOD_LSHIFT, Key(26, 0x2C)},
      {"Alt+X", SDLK_x, KMOD_LALT, Key(0, 0x2D)},
      {"Alt+1", SDLK_1, KMOD_LALT, Key(0, 120)},
      {"Alt+0", SDLK_0, KMOD_RALT, Key(0, 129)},
      {"keypad 8, Num Lock off", SDLK_KP_8, KMOD_NONE, Key(0, 72)},
      {"keypad 0, Num Lock off", SDLK_KP_0, KMOD_NONE, Key(0, 82)},
      {"keypad point, Num Lock off", SDLK_KP_PERIOD, KMOD_NONE, Key(0, 83)},
  };
  ExpectKeyDowns(cases);
}

// SDL reports a printable key twice, as a key press and as text. The press must give only
// Kind::Text, or the character would arrive two times. Num Lock decides for the keypad digits:
// keypad 8 is text with it on and Up (scan code 72) with it off.
TEST(WindowKeyMap, PrintableKeysAreLeftToTheirTextSoTheyArriveOnce) {
  const KeyDownCase cases[] = {
      {"a", SDLK_a, KMOD_NONE, Only(Kind::Text)},
      {"Shift+S", SDLK_s, KMOD_LSHIFT, Only(Kind::Text)},
      {"Caps Lock s", SDLK_s, KMOD_CAPS, Only(Kind::Text)},
      {"1", SDLK_1, KMOD_NONE, Only(Kind::Text)},
      {"Space", SDLK_SPACE, KMOD_NONE, Only(Kind::Text)},
      {"slash", SDLK_SLASH, KMOD_NONE, Only(Kind::Text)},
      {"keypad 8, Num Lock on", SDLK_KP_8, KMOD_NUM, Only(Kind::Text)},
      {"keypad plus", SDLK_KP_PLUS, KMOD_NONE, Only(Kind::Text)},
      // AltGr types characters on many layouts; it is no Alt combination.
      {"AltGr+Q", SDLK_q, KMOD_RALT | KMOD_MODE, Only(Kind::Text)},
  };
  ExpectKeyDowns(cases);
}

// A modifier's own press already carries its flag, as Left Alt does with KMOD_LALT, and must not
// pass for a combination. The port's own keys ignore Num Lock, so F1 still opens the guide with it
// on, while Shift+F1 goes through as a key.
TEST(WindowKeyMap, KeysWithoutTextAndThePortsOwnKeys) {
  const KeyDownCase cases[] = {
      {"Left Shift", SDLK_LSHIFT, KMOD_LSHIFT, Only(Kind::NoText)},
      {"Right Ctrl", SDLK_RCTRL, KMOD_RCTRL, Only(Kind::NoText)},
      {"Left Alt", SDLK_LALT, KMOD_LALT, Only(Kind::NoText)},
      {"Caps Lock", SDLK_CAPSLOCK, KMOD_NONE, Only(Kind::NoText)},
      {"keypad 5, Num Lock off", SDLK_KP_5, KMOD_NONE, Only(Kind::NoText)},
      {"F1", SDLK_F1, KMOD_NONE, Only(Kind::ToggleGuide)},
      {"Num Lock F1", SDLK_F1, KMOD_NUM, Only(Kind::ToggleGuide)},
      {"F2", SDLK_F2, KMOD_NONE, Only(Kind::ToggleSettings)},
      {"F11", SDLK_F11, KMOD_NONE, Only(Kind::ToggleFullscreen)},
      {"Alt+Enter", SDLK_RETURN, KMOD_LALT, Only(Kind::ToggleFullscreen)},
      {"Alt+keypad Enter", SDLK_KP_ENTER, KMOD_RALT, Only(Kind::ToggleFullscreen)},
      {"F12", SDLK_F12, KMOD_NONE, Only(Kind::Screenshot)},
  };
  ExpectKeyDowns(cases);
}

// Characters on the same key share its scan code and differ only in the character: '1' and '!'
// both have 0x02, 's' and 'S' both 0x1F.
TEST(WindowKeyMap, TextCharactersKeepTheirCaseAndGetTheirKeysScanCode) {
  const struct {
    char c;
    KeyPress expected;
  } cases[] = {
      {'s', {'s', 0x1F}},   {'S', {'S', 0x1F}}, {'l', {'l', 0x26}}, {' ', {' ', 0x39}},
      {'1', {'1', 0x02}},   {'!', {'!', 0x02}}, {'0', {'0', 0x0B}}, {'~', {'~', 0x29}},
      {'\\', {'\\', 0x2B}}, {'z', {'z', 0x2C}}, {'?', {'?', 0x35}}, {'"', {'"', 0x28}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MapTextCharacter(c.c), c.expected) << c.c;
  }
}

TEST(WindowKeyMap, EveryPrintableCharacterHasAKeyAndNothingElseIsTyped) {
  for (int code = 0; code < 256; ++code) {
    // Where char is signed, codes from 128 up become negative here, so the lookup must cope with
    // negative characters too.
    const char c = static_cast<char>(code);
    const std::optional<KeyPress> key = MapTextCharacter(c);
    if (code >= 32 && code <= 126) {
      // Fatal, because the next lines read the optional and it must not be empty.
      ASSERT_TRUE(key.has_value()) << code;
      EXPECT_EQ(key->ascii, code);
      // Zero would mean that a printable character was left out of the scan codes.
      EXPECT_NE(key->scan, 0) << "no scan code for " << c;
    } else {
      EXPECT_FALSE(key.has_value()) << code;
    }
  }
}

}  // namespace
}  // namespace tileeng
