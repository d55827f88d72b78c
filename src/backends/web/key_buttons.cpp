// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/key_buttons.h"

#include <algorithm>
#include <array>

#include "platform/pc_keys.h"

namespace tileeng {
namespace {

// The key of a poll text as KeyByName names it; empty for a key without a button of its own.
std::string KeyName(std::string_view pollText) {
  if (pollText == kEscKey) return "Esc";
  if (pollText == kEnterKey) return "Enter";
  if (pollText == " ") return "Space";
  if (pollText.size() == 1 && pollText[0] > ' ' && pollText[0] < 127) return std::string(pollText);
  return {};  // the arrows, which the pad has, and extended keys no screen takes
}

bool Takes(const KeyWait& wait, std::string_view key) {
  return std::find(wait.keys.begin(), wait.keys.end(), key) != wait.keys.end();
}

}  // namespace

std::vector<KeyButton> KeyButtonsFor(const KeyWait& wait) {
  std::vector<KeyButton> buttons;
  if (wait.world) {
    // Walking takes its arrows and Enter from the pad; Esc, which ends the game there, gets
    // no button.
    if (Takes(wait, "s")) buttons.push_back({"save", "s"});
    if (Takes(wait, "l")) buttons.push_back({"load", "l"});
    return buttons;
  }
  for (std::string_view key : wait.keys) {
    std::string name = KeyName(key);
    if (!name.empty()) buttons.push_back({name, name});
  }
  return buttons;
}

std::string KeyButtonLines(const std::vector<KeyButton>& buttons) {
  std::string lines;
  for (const KeyButton& button : buttons) lines += button.label + '\t' + button.key + '\n';
  return lines;
}

}  // namespace tileeng
