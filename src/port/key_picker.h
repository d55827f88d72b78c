// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The key picker: a row of the keys the game's screens use that a game controller or a touch
// screen lacks, one of them chosen at a time and pressed on request.
#include <array>
#include <cstddef>
#include <string_view>

#include "platform/hardware.h"

namespace tileeng {

struct PickerKey {
  std::string_view label;  // as the picker shows it
  KeyPress key;
};

class KeyPicker {
 public:
  // The command keys of the world, the command menu and its screens, the slot prompts and the
  // exit questions: s l o m i q, the digits 1 to 5, Enter and Esc.
  static const std::array<PickerKey, 13>& Keys();

  bool Open() const { return open_; }
  // Opens on the key chosen last time, so that a second "1" is one press away.
  void Show() { open_ = true; }
  void Hide() { open_ = false; }
  // Moves the choice by `steps` keys, wrapping around at either end.
  void Move(int steps);
  size_t Chosen() const { return chosen_; }
  KeyPress ChosenKey() const { return Keys()[chosen_].key; }

 private:
  bool open_ = false;
  size_t chosen_ = 0;
};

}  // namespace tileeng
