// SPDX-License-Identifier: GPL-2.0-or-later
#include "port/key_picker.h"

#include "platform/pc_keys.h"

namespace tileeng {
namespace {

PickerKey Named(std::string_view label, std::string_view name) { return {label, *KeyByName(name)}; }

}  // namespace

const std::array<PickerKey, 13>& KeyPicker::Keys() {
  static const std::array<PickerKey, 13> keys = {
      Named("s", "s"), Named("l", "l"),         Named("o", "o"),     Named("m", "m"), Named("i", "i"),
      Named("q", "q"), Named("1", "1"),         Named("2", "2"),     Named("3", "3"), Named("4", "4"),
      Named("5", "5"), Named("Enter", "Enter"), Named("Esc", "Esc"),
  };
  return keys;
}

void KeyPicker::Move(int steps) {
  const auto count = static_cast<long>(Keys().size());
  const long moved = (static_cast<long>(chosen_) + steps) % count;
  chosen_ = static_cast<size_t>(moved < 0 ? moved + count : moved);
}

}  // namespace tileeng
