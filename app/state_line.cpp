// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/state_line.h"

#include <cstdio>

namespace tileeng {

namespace {

// A JSON string. Bytes outside printable ASCII are written as \u00XX so that the line stays
// plain ASCII whatever a saved game put into a name.
std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

}  // namespace

std::string StateLine(const GameState& s) {
  auto number = [](const char* name, int16_t value) {
    return "\"" + std::string(name) + "\":" + std::to_string(value);
  };
  return "{" + number("hp", s.hp) + "," + number("mp", s.mp) + "," + number("novecks", s.novecks) +
         ",\"weaponName\":" + JsonString(s.weaponName) + ",\"armorName\":" + JsonString(s.armorName) + "," +
         number("experience", s.experience) + "," + number("viewX", s.viewX) + "," + number("viewY", s.viewY) + "," +
         number("facing", s.facing) + "," + number("walkFrame", s.walkFrame) + "," +
         number("playerScreenY", s.playerScreenY) + "," + number("redrawPending", s.redrawPending) + "}";
}

}  // namespace tileeng
