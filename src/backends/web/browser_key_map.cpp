// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/browser_key_map.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "platform/pc_keys.h"

namespace tileeng {
namespace {

using Kind = BrowserKeyAction::Kind;

constexpr BrowserKeyAction Extended(uint8_t scan) { return {Kind::Key, {0, scan}}; }
constexpr BrowserKeyAction Ascii(uint8_t ascii, uint8_t scan) { return {Kind::Key, {ascii, scan}}; }
constexpr BrowserKeyAction Only(Kind kind) { return {kind, {}}; }

struct NamedScan {
  std::string_view key;
  uint8_t scan;
};

// The grey cursor block; the keypad with Num Lock off reports the same names.
constexpr std::array<NamedScan, 10> kCursorKeys = {{
    {"Home", 71},
    {"ArrowUp", 72},
    {"PageUp", 73},
    {"ArrowLeft", 75},
    {"ArrowRight", 77},
    {"End", 79},
    {"ArrowDown", 80},
    {"PageDown", 81},
    {"Insert", 82},
    {"Delete", 83},
}};

// Keys that type nothing on a PC but still count as a press.
constexpr std::array<std::string_view, 11> kKeysWithoutText = {
    "Shift", "Control",      "Alt",     "AltGraph", "CapsLock", "NumLock", "ScrollLock",
    "Clear",  // keypad 5 with Num Lock off
    "Dead",  "Unidentified", "Process",
};

// "F1".."F12" as 1..12, else 0.
int FunctionKeyNumber(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
  int number = 0;
  for (char c : key.substr(1)) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number >= 1 && number <= 12 ? number : 0;
}

// The letter of a key under Alt: as typed when it is a letter, else the physical key's.
std::optional<char> LetterOf(std::string_view key, std::string_view code) {
  if (key.size() == 1) {
    const char c = key[0];
    if (c >= 'a' && c <= 'z') return c;
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  }
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<char>(code[3] - 'A' + 'a');
  return std::nullopt;
}

std::optional<char> DigitOf(std::string_view key, std::string_view code) {
  if (code.size() == 6 && code.substr(0, 5) == "Digit") return code[5];
  if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') return key[0];
  return std::nullopt;
}

}  // namespace

BrowserKeyAction MapBrowserKey(std::string_view key, std::string_view code, BrowserModifiers modifiers) {
  // The game never reads these, and the browser's reload and developer tools stay at hand.
  if (modifiers.meta || key == "Meta" || key == "F5" || key == "F12") return Only(Kind::Browser);
  // A key that types: one character, ASCII or not (the DOM gives other keys by name).
  const bool character = key.size() == 1 || (!key.empty() && static_cast<unsigned char>(key[0]) >= 0x80);
  // AltGr reports as Ctrl and Alt together; with it a key types a character.
  const bool altGr = modifiers.ctrl && modifiers.alt && character;
  const bool ctrl = modifiers.ctrl && !altGr;
  const bool alt = modifiers.alt && !altGr;
  const bool withoutText = std::find(kKeysWithoutText.begin(), kKeysWithoutText.end(), key) != kKeysWithoutText.end();
  // The game takes no key with Ctrl: find, print, save the page, zoom and the like stay the
  // browser's. Ctrl itself still counts as a press, as on the PC.
  if (ctrl && !withoutText) return Only(Kind::Browser);
  // Tab moves the focus through the page's buttons and back to the picture.
  if (key == "Tab") return Only(Kind::Browser);
  if (key == "?" && !alt) return Only(Kind::ToggleGuide);

  if (key == "Enter") {
    if (alt) return Only(Kind::ToggleFullscreen);
    return Ascii(13, 0x1C);
  }
  if (key == "Escape") return Ascii(27, 0x01);
  if (key == "Backspace") return Ascii(8, 0x0E);
  if (const int f = FunctionKeyNumber(key)) {
    if (f == 11) return Only(Kind::ToggleFullscreen);
    if (f == 12) return Only(Kind::Browser);
    if (f == 1 && !alt && !modifiers.shift) return Only(Kind::ToggleGuide);
    // F1..F10 are 59..68; with Shift 84.., with Alt 104..
    const int base = alt ? 104 : modifiers.shift ? 84 : 59;
    return Extended(static_cast<uint8_t>(base + f - 1));
  }
  for (const NamedScan& cursor : kCursorKeys)
    if (cursor.key == key) return Extended(cursor.scan);
  if (withoutText) return Only(Kind::NoText);

  // Any other named key (media keys, browser navigation) belongs to the browser.
  if (!character) return Only(Kind::Browser);
  if (alt) {
    if (const std::optional<char> letter = LetterOf(key, code)) return Extended(ScanCodeOfCharacter(*letter));
    // Alt+1..Alt+9 are 120..128, Alt+0 is 129.
    if (const std::optional<char> digit = DigitOf(key, code))
      return Extended(static_cast<uint8_t>(*digit == '0' ? 129 : 120 + (*digit - '1')));
    return Only(Kind::NoText);
  }
  // A character outside ASCII types nothing on the PC's code page here.
  const char c = key[0];
  if (key.size() != 1 || c < 32 || c > 126) return Only(Kind::NoText);
  return Ascii(static_cast<uint8_t>(c), ScanCodeOfCharacter(c));
}

}  // namespace tileeng
