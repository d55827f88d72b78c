// SPDX-License-Identifier: GPL-2.0-or-later
#include "port/controller_keys.h"

#include <algorithm>
#include <cstdlib>

#include "platform/pc_keys.h"

namespace tileeng {
namespace {

constexpr int kStickTravel = 32768;

KeyPress Named(std::string_view name) { return *KeyByName(name); }

KeyPress ArrowOf(PadButton direction) {
  switch (direction) {
    case PadButton::Up:
      return Named("Up");
    case PadButton::Down:
      return Named("Down");
    case PadButton::Left:
      return Named("Left");
    default:
      return Named("Right");
  }
}

int Index(PadButton button) { return static_cast<int>(button); }

// A prompt that takes nothing but digits (and Esc): a choice among numbered answers.
bool TakesOnlyDigits(std::span<const std::string> keys) {
  const auto digit = [](const std::string& key) { return key.size() == 1 && key[0] >= '0' && key[0] <= '9'; };
  return std::any_of(keys.begin(), keys.end(), digit) &&
         std::all_of(keys.begin(), keys.end(), [&](const std::string& key) { return digit(key) || key == kEscKey; });
}

}  // namespace

void ControllerKeys::Waits(std::span<const std::string> keys, bool world) {
  if (keys.empty()) return;
  escByB_ = !world && std::find(keys.begin(), keys.end(), kEscKey) != keys.end();
  choicePrompt_ = TakesOnlyDigits(keys);
  picker_.Offer(keys, escByB_);
  pickerChanged_ = true;
  // In the world the D-pad walks again; a choice is made on the picker.
  if (world) ShowPicker(false);
  if (choicePrompt_ && used_) ShowPicker(true);
}

void ControllerKeys::ShowPicker(bool shown) {
  if (picker_.Open() == shown) return;
  shown ? picker_.Show() : picker_.Hide();
  pickerChanged_ = true;
}

void ControllerKeys::Press(PadButton button, Micros at, bool escTaken) {
  if (held_[Index(button)]++ > 0) return;
  if (!used_) {
    // A player who takes up the controller at a choice finds it offered at once.
    used_ = true;
    if (choicePrompt_) ShowPicker(true);
  }
  if (IsDirection(button)) {
    // As on a keyboard, the key pressed last is the one that repeats.
    repeating_ = button;
    nextRepeat_ = at + kRepeatDelay;
    Direction(button);
    return;
  }
  switch (button) {
    case PadButton::A:
      if (!picker_.Open()) {
        Give(Named("Enter"));
      } else if (std::optional<KeyPress> key = picker_.Take()) {
        Give(*key);
      }
      break;
    case PadButton::Start:
      Give(Named("Enter"));
      break;
    case PadButton::B:
      // Where the prompt takes Esc, B is Esc whether the picker is open or not.
      if (escTaken) {
        Give(Named("Esc"));
      } else if (!escByB_) {
        ShowPicker(false);
      }
      break;
    case PadButton::Y:
    case PadButton::Back:
      ShowPicker(!picker_.Open());
      break;
    case PadButton::LeftShoulder:
      Give(Named("s"));
      break;
    case PadButton::RightShoulder:
      Give(Named("l"));
      break;
    default:
      break;
  }
}

void ControllerKeys::Release(PadButton button) {
  int& count = held_[Index(button)];
  if (count == 0 || --count > 0) return;
  if (repeating_ == button) repeating_.reset();
}

void ControllerKeys::Set(bool& isDown, PadButton button, bool down, Micros now, bool escTaken) {
  if (isDown == down) return;
  isDown = down;
  down ? Press(button, now, escTaken) : Release(button);
}

void ControllerKeys::MoveStick(std::optional<PadButton>& stick, int x, int y, Micros now, bool escTaken) {
  const std::optional<PadButton> direction = StickDirection(x, y, stick, deadZone_);
  if (direction == stick) return;
  if (stick) Release(*stick);
  stick = direction;
  if (direction) Press(*direction, now, escTaken);
}

void ControllerKeys::Advance(Micros now) {
  for (int given = 0; repeating_ && nextRepeat_ <= now; ++given) {
    if (given == kMostRepeatsAtOnce) {
      nextRepeat_ = now + kRepeatInterval;
      break;
    }
    Direction(*repeating_);
    nextRepeat_ += kRepeatInterval;
  }
}

std::optional<Micros> ControllerKeys::NextRepeatAt() const {
  if (!repeating_) return std::nullopt;
  return nextRepeat_;
}

std::vector<KeyPress> ControllerKeys::TakeKeys() {
  std::vector<KeyPress> keys;
  keys.swap(keys_);
  return keys;
}

bool ControllerKeys::TakePickerChanged() {
  const bool changed = pickerChanged_;
  pickerChanged_ = false;
  return changed;
}

void ControllerKeys::Direction(PadButton button) {
  if (!picker_.Open()) {
    Give(ArrowOf(button));
    return;
  }
  // In the picker, left and right choose; up and down do nothing, so that the world cannot be
  // walked in by accident while a key is being chosen.
  if (button == PadButton::Left || button == PadButton::Right) {
    picker_.Move(button == PadButton::Left ? -1 : 1);
    pickerChanged_ = true;
  }
}

std::optional<PadButton> StickDirection(int x, int y, std::optional<PadButton> current, int deadZone) {
  const int take = kStickTravel * std::clamp(deadZone, 1, 95) / 100;
  const int keep = take / 5 * 3;
  const bool horizontal = std::abs(x) >= std::abs(y);
  const int lean = horizontal ? std::abs(x) : std::abs(y);
  std::optional<PadButton> leaning;
  if (horizontal && x != 0) leaning = x < 0 ? PadButton::Left : PadButton::Right;
  if (!horizontal) leaning = y < 0 ? PadButton::Up : PadButton::Down;
  if (lean > take) return leaning;
  if (current && leaning == current && lean > keep) return current;
  return std::nullopt;
}

}  // namespace tileeng
