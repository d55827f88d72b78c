// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A notice: one line of the port's own over the picture, for what happened that the game does
// not show (a screenshot written, Caps Lock in the way, the keys of the farewell, the slots in
// use). It goes by itself after a while, or with the wait it belongs to.
#include <optional>
#include <string>

#include "platform/machine.h"

namespace tileeng {

class Notice {
 public:
  static constexpr Micros kShownFor = 2'000'000;
  static constexpr Micros kUntilReplaced = -1;

  // Shows `text` from `now` for `shownFor` (kUntilReplaced: until another notice or Clear).
  // `withWait`: it belongs to the game's current wait and goes when that wait ends.
  void Show(std::string text, Micros now, Micros shownFor = kShownFor, bool withWait = false) {
    text_ = std::move(text);
    goesAt_ = shownFor == kUntilReplaced ? -1 : now + shownFor;
    withWait_ = withWait;
  }
  void Clear() { Show({}, 0, kUntilReplaced); }
  // The game's wait changed: a notice of the last one goes. True when that changed what is shown.
  bool WaitEnded() {
    if (!withWait_ || text_.empty()) return false;
    Clear();
    return true;
  }
  // "" when nothing is shown.
  const std::string& Text() const { return text_; }
  // Takes the notice away once its time is up; true when that changed what is shown.
  bool Update(Micros now) {
    if (goesAt_ < 0 || now < goesAt_) return false;
    Clear();
    return true;
  }
  // When Update next has something to do.
  std::optional<Micros> NextChangeAt() const {
    if (goesAt_ < 0) return std::nullopt;
    return goesAt_;
  }

 private:
  std::string text_;
  Micros goesAt_ = -1;
  bool withWait_ = false;
};

}  // namespace tileeng
