// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The key picker: a row of the keys the game's waiting prompt takes that a game controller or a
// touch screen lacks, one of them chosen at a time and pressed on request.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hardware.h"

namespace tileeng {

struct PickerKey {
  std::string_view label;  // as the picker shows it
  std::string_view text;   // the key poll's text of the key
  KeyPress key;
};

class KeyPicker {
 public:
  // Every key the picker may offer, in the order it lists them: the slot digits and the answers
  // to the exit questions, the command menu's letters in the order the menu lists them, Enter
  // and Esc. The arrows are not among them: every controller has a D-pad.
  static std::span<const PickerKey> AllKeys();

  // Offers the keys of `waitKeys` that AllKeys holds, in AllKeys' order. `escByB`: B gives Esc
  // at this prompt, so Esc is listed but left and right choose among the others only (every
  // slot is then at most two steps away). The key chosen last stays chosen while it is offered.
  void Offer(std::span<const std::string> waitKeys, bool escByB);
  const std::vector<PickerKey>& Offered() const { return offered_; }
  // The first Choosable() keys of Offered() can be chosen.
  size_t Choosable() const { return choosable_; }

  bool Open() const { return open_; }
  void Show() { open_ = true; }
  void Hide() { open_ = false; }
  // Moves the choice by `steps` keys, wrapping around at either end.
  void Move(int steps);
  // The chosen key's place in Offered(); nothing when no key can be chosen.
  std::optional<size_t> Chosen() const;
  std::optional<KeyPress> ChosenKey() const;
  // The chosen key, to be pressed; it stays the choice for the next time it is offered.
  std::optional<KeyPress> Take();

 private:
  std::vector<PickerKey> offered_;
  size_t choosable_ = 0;
  size_t chosen_ = 0;
  std::string_view chosenText_;  // kept across offers, so that a second "3" is one press away
  bool open_ = false;
};

}  // namespace tileeng
