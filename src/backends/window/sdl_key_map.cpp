// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/sdl_key_map.h"

#include <string_view>

#include "platform/pc_keys.h"

namespace tileeng {
namespace {

// Turns an SDL key press into a PC key or an action of the port. MapKeyDown tests in a fixed
// order: single keys, F1 to F10, cursor keys, the keypad, letters, Alt with digits, then the rest.
// A printing key comes back as Text with no key in it, because its character arrives separately
// through MapTextCharacter. Keys without an ASCII code carry 0 and their scan code.
constexpr KeyDownAction Extended(uint8_t scan) { return {KeyDownAction::Kind::Key, {0, scan}}; }
constexpr KeyDownAction Ascii(uint8_t ascii, uint8_t scan) { return {KeyDownAction::Kind::Key, {ascii, scan}}; }
constexpr KeyDownAction Only(KeyDownAction::Kind kind) { return {kind, {}}; }

// The grey cursor block and the keypad with Num Lock off share the keypad's scan codes.
std::optional<uint8_t> CursorKeyScan(SDL_Keycode sym, bool numLock) {
  switch (sym) {
    case SDLK_HOME:
      return 71;
    case SDLK_UP:
      return 72;
    case SDLK_PAGEUP:
      return 73;
    case SDLK_LEFT:
      return 75;
    case SDLK_RIGHT:
      return 77;
    case SDLK_END:
      return 79;
    case SDLK_DOWN:
      return 80;
    case SDLK_PAGEDOWN:
      return 81;
    case SDLK_INSERT:
      return 82;
    case SDLK_DELETE:
      return 83;
    default:
      break;
  }
  // With Num Lock on, keypad 7 is left for IsKeypadCharacter and types; with it off it gives 71,
  // as Home does.
  if (numLock) return std::nullopt;
  switch (sym) {
    case SDLK_KP_7:
      return 71;
    case SDLK_KP_8:
      return 72;
    case SDLK_KP_9:
      return 73;
    case SDLK_KP_4:
      return 75;
    case SDLK_KP_6:
      return 77;
    case SDLK_KP_1:
      return 79;
    case SDLK_KP_2:
      return 80;
    case SDLK_KP_3:
      return 81;
    case SDLK_KP_0:
      return 82;
    case SDLK_KP_PERIOD:
      return 83;
    default:
      return std::nullopt;
  }
}

bool IsKeypadCharacter(SDL_Keycode sym) {
  // SDL numbers the keypad digits 1 to 9 and then 0, so this range holds all ten.
  return (sym >= SDLK_KP_1 && sym <= SDLK_KP_0) || sym == SDLK_KP_PERIOD || sym == SDLK_KP_DIVIDE ||
         sym == SDLK_KP_MULTIPLY || sym == SDLK_KP_MINUS || sym == SDLK_KP_PLUS;
}

}  // namespace

std::optional<KeyPress> MapTextCharacter(char c) {
  // Where char is signed, the bytes of a non-ASCII UTF-8 character are negative. As unsigned they
  // are 128 or more, so the range test drops each of them.
  auto code = static_cast<unsigned char>(c);
  if (code < 32 || code > 126) return std::nullopt;
  return KeyPress{code, ScanCodeOfCharacter(c)};
}

KeyDownAction MapKeyDown(SDL_Keycode sym, uint16_t mod) {
  const bool shift = (mod & KMOD_SHIFT) != 0;
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  // AltGr often reports as Right Alt with Mode; it types characters, not Alt combinations.
  const bool alt = (mod & KMOD_ALT) != 0 && (mod & KMOD_MODE) == 0;
  const bool numLock = (mod & KMOD_NUM) != 0;

  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (alt) return Only(KeyDownAction::Kind::ToggleFullscreen);
      return Ascii(ctrl ? 10 : 13, 0x1C);
    case SDLK_ESCAPE:
      return Ascii(27, 0x01);
    case SDLK_BACKSPACE:
      return Ascii(8, 0x0E);
    case SDLK_TAB:
      // Shift+Tab has no ASCII code, so it goes out as 0 with Tab's scan code.
      return shift ? Extended(0x0F) : Ascii(9, 0x0F);
    case SDLK_F11:
      return Only(KeyDownAction::Kind::ToggleFullscreen);
    case SDLK_F12:
      return Only(KeyDownAction::Kind::Screenshot);
    case SDLK_F1:
      // With Shift, Ctrl or Alt held, F1 stays a key of the game and goes on to the function key
      // range: Shift+F1 gives 84.
      if ((mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT)) == 0) return Only(KeyDownAction::Kind::ToggleGuide);
      break;
    case SDLK_F2:
      if ((mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT)) == 0) return Only(KeyDownAction::Kind::ToggleSettings);
      break;
    default:
      break;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    // F1..F10 are 59..68; with Shift 84.., with Ctrl 94.., with Alt 104..
    const int base = alt ? 104 : ctrl ? 94 : shift ? 84 : 59;
    return Extended(static_cast<uint8_t>(base + (sym - SDLK_F1)));
  }
  // Has to come before the keypad test: with Num Lock off it takes the period and each digit but
  // 5.
  if (std::optional<uint8_t> scan = CursorKeyScan(sym, numLock)) return Extended(*scan);
  if (IsKeypadCharacter(sym)) {
    // With Num Lock off the keypad keys left here are the operators, which type, and 5, which does not.
    return sym == SDLK_KP_5 && !numLock ? Only(KeyDownAction::Kind::NoText) : Only(KeyDownAction::Kind::Text);
  }
  if (sym >= SDLK_a && sym <= SDLK_z) {
    const auto scan = ScanCodeOfCharacter(static_cast<char>(sym));
    // Ctrl+A to Ctrl+Z are 1 to 26, so Ctrl+C is 3. Ctrl is tested first and wins when Alt is held
    // too.
    if (ctrl) return Ascii(static_cast<uint8_t>(sym - SDLK_a + 1), scan);
    if (alt) return Extended(scan);
    return Only(KeyDownAction::Kind::Text);
  }
  // SDLK_0 lies below SDLK_1, so 0 needs its own case; Alt+3 is 120 + 2 = 122. Without Alt a digit
  // goes on to the next test and types.
  if (alt && sym >= SDLK_0 && sym <= SDLK_9) {
    // Alt+1..Alt+9 are 120..128, Alt+0 is 129.
    return Extended(static_cast<uint8_t>(sym == SDLK_0 ? 129 : 120 + (sym - SDLK_1)));
  }
  if (sym >= 32 && sym <= 126) return Only(KeyDownAction::Kind::Text);
  return Only(KeyDownAction::Kind::NoText);
}

}  // namespace tileeng
