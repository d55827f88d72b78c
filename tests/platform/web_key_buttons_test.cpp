// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "platform/pc_keys.h"
#include "web/key_buttons.h"

namespace tileeng {
namespace {

// Checks which on-screen buttons the web page offers while the game waits for a key, and the text
// form in which the page receives them. A KeyWait lists the accepted keys; KeyButtonsFor turns it
// into label and key pairs in the same order, and KeyButtonLines writes them out.
std::vector<KeyButton> Named(std::initializer_list<const char*> names) {
  std::vector<KeyButton> buttons;
  for (const char* name : names) buttons.push_back({name, name});
  return buttons;
}

// The span refers to the caller's array, which must outlive the returned wait.
KeyWait Waiting(std::span<const std::string_view> keys, bool world = false) {
  KeyWait wait;
  wait.keys = keys;
  wait.world = world;
  return wait;
}

TEST(WebKeyButtons, TheWorldGetsSaveAndLoadAndAPromptOneButtonAKey) {
  const std::array<std::string_view, 8> world = {kUpKey, kDownKey, kLeftKey, kRightKey, kEnterKey, "s", "l", kEscKey};
  const std::array<std::string_view, 6> slot = {"1", "2", "3", "4", "5", kEscKey};
  const std::array<std::string_view, 7> menu = {"i", kEnterKey, "l", "m", "o", "q", "s"};
  const std::array<std::string_view, 5> arrowsAndSpace = {kLeftKey, " ", "\0;", kRightKey, "x"};
  const struct {
    const char* what;
    KeyWait wait;
    std::vector<KeyButton> expected;
  } cases[] = {
      // Walking: the pad has the arrows and A; Esc, which ends the game, gets no button.
      {"world", Waiting(world, true), {{"save", "s"}, {"load", "l"}}},
      {"slot prompt", Waiting(slot), Named({"1", "2", "3", "4", "5", "Esc"})},
      {"command menu", Waiting(menu), Named({"i", "Enter", "l", "m", "o", "q", "s"})},
      {"the pad's arrows and keys without a name", Waiting(arrowsAndSpace), Named({"Space", "x"})},
      {"no wait", KeyWait(), {}},
  };
  // The world flag matters, not just the keys: it cuts eight keys down to save and load, while the
  // slot prompt keeps its Esc button.
  for (const auto& c : cases) {
    EXPECT_EQ(KeyButtonsFor(c.wait), c.expected) << c.what;
    // Every button types a key the game knows.
    for (const KeyButton& button : KeyButtonsFor(c.wait)) EXPECT_TRUE(KeyByName(button.key)) << button.key;
  }
}

TEST(WebKeyButtons, ThePageTakesThemAsLabelAndKeyLines) {
  // Every button ends with a newline, the last one too, so no buttons give an empty string.
  EXPECT_EQ(KeyButtonLines({{"save", "s"}, {"Esc", "Esc"}}), "save\ts\nEsc\tEsc\n");
  EXPECT_EQ(KeyButtonLines({}), "");
}

}  // namespace
}  // namespace tileeng
