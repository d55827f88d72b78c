// SPDX-License-Identifier: GPL-2.0-or-later
#include "port/key_picker.h"

#include <algorithm>
#include <array>

#include "platform/pc_keys.h"

namespace tileeng {
namespace {

// Narrows a fixed table of keys to those the current prompt takes and keeps one of them chosen.
// Offer rebuilds the row, and Move and Take then work on it by index. The chosen key's text is
// kept apart from the row, so a later Offer can find it again.
PickerKey Named(std::string_view label, std::string_view name, std::string_view text) {
  return {label, text, *KeyByName(name)};
}

}  // namespace

std::span<const PickerKey> KeyPicker::AllKeys() {
  static const std::array<PickerKey, 13> keys = {
      Named("1", "1", "1"),         Named("2", "2", "2"), Named("3", "3", "3"), Named("4", "4", "4"),
      Named("5", "5", "5"),         Named("o", "o", "o"), Named("s", "s", "s"), Named("l", "l", "l"),
      Named("m", "m", "m"),         Named("i", "i", "i"), Named("q", "q", "q"), Named("Enter", "Enter", kEnterKey),
      Named("Esc", "Esc", kEscKey),
  };
  return keys;
}

void KeyPicker::Offer(std::span<const std::string> waitKeys, bool escByB) {
  offered_.clear();
  for (const PickerKey& key : AllKeys()) {
    if (std::find(waitKeys.begin(), waitKeys.end(), key.text) != waitKeys.end()) offered_.push_back(key);
  }
  choosable_ = offered_.size();
  // Esc is last in the table, so dropping one from the count leaves it listed but out of reach:
  // five digits and Esc give five choices.
  if (escByB && !offered_.empty() && offered_.back().text == kEscKey) --choosable_;
  const auto kept = std::find_if(offered_.begin(), offered_.begin() + static_cast<long>(choosable_),
                                 [this](const PickerKey& key) { return key.text == chosenText_; });
  chosen_ = static_cast<size_t>(kept - offered_.begin());
  // A remembered key that is not offered falls back to the first, but chosenText_ stays for a
  // later prompt.
  if (chosen_ >= choosable_) chosen_ = 0;
}

void KeyPicker::Move(int steps) {
  if (choosable_ == 0) return;
  const auto count = static_cast<long>(choosable_);
  // % keeps the sign: one step left from 0 of 5 gives -1, then 4.
  const long moved = (static_cast<long>(chosen_) + steps) % count;
  chosen_ = static_cast<size_t>(moved < 0 ? moved + count : moved);
  chosenText_ = offered_[chosen_].text;
}

std::optional<size_t> KeyPicker::Chosen() const {
  if (chosen_ >= choosable_) return std::nullopt;
  return chosen_;
}

std::optional<KeyPress> KeyPicker::ChosenKey() const {
  if (chosen_ >= choosable_) return std::nullopt;
  return offered_[chosen_].key;
}

std::optional<KeyPress> KeyPicker::Take() {
  if (chosen_ >= choosable_) return std::nullopt;
  chosenText_ = offered_[chosen_].text;
  return offered_[chosen_].key;
}

}  // namespace tileeng
