// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pc_keys.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tileeng {
namespace {

struct NamedKey {
  std::string_view name;
  KeyPress key;
};

constexpr std::array<NamedKey, 27> kNamedKeys = {{
    {"Up", {0, 0x48}},        {"Down", {0, 0x50}},   {"Left", {0, 0x4B}},   {"Right", {0, 0x4D}},
    {"Enter", {13, 0x1C}},    {"Esc", {27, 0x01}},   {"Tab", {9, 0x0F}},    {"Space", {32, 0x39}},
    {"Backspace", {8, 0x0E}}, {"Home", {0, 0x47}},   {"End", {0, 0x4F}},    {"PageUp", {0, 0x49}},
    {"PageDown", {0, 0x51}},  {"Insert", {0, 0x52}}, {"Delete", {0, 0x53}}, {"F1", {0, 0x3B}},
    {"F2", {0, 0x3C}},        {"F3", {0, 0x3D}},     {"F4", {0, 0x3E}},     {"F5", {0, 0x3F}},
    {"F6", {0, 0x40}},        {"F7", {0, 0x41}},     {"F8", {0, 0x42}},     {"F9", {0, 0x43}},
    {"F10", {0, 0x44}},       {"F11", {0, 0x85}},    {"F12", {0, 0x86}},
}};

// Runs of characters on consecutive scan codes, unshifted and shifted.
struct KeyRow {
  std::string_view plain;
  std::string_view shifted;
  uint8_t firstScan;
};

constexpr std::array<KeyRow, 5> kKeyRows = {{
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\", "|", 0x2B},
    {"zxcvbnm,./", "ZXCVBNM<>?", 0x2C},
}};

std::optional<KeyPress> KeyOfCharacter(char c) {
  for (const KeyRow& row : kKeyRows) {
    for (std::string_view chars : {row.plain, row.shifted}) {
      size_t at = chars.find(c);
      if (at != std::string_view::npos)
        return KeyPress{static_cast<uint8_t>(c), static_cast<uint8_t>(row.firstScan + at)};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<KeyPress> KeyByName(std::string_view name) {
  for (const NamedKey& named : kNamedKeys)
    if (named.name == name) return named.key;
  if (name.size() == 1) return KeyOfCharacter(name[0]);
  return std::nullopt;
}

uint8_t ScanCodeOfCharacter(char c) {
  const std::optional<KeyPress> key = c == ' ' ? KeyByName("Space") : KeyByName(std::string_view(&c, 1));
  return key ? key->scan : 0;
}

}  // namespace tileeng
