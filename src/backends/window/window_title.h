// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window's title: the game's name with a hint at the key guide, or for a few seconds a
// message of the port's (a screenshot written).
#include <string>

#include "platform/machine.h"

namespace tileeng {

class Presenter;

class WindowTitle {
 public:
  static constexpr const char* kTitle = "Veltmoor";

  void ShowHint(Presenter& presenter);
  void ShowMessage(Presenter& presenter, const std::string& message, Micros now);
  // Back to the hint once the message has been up long enough.
  void RestoreIfDue(Presenter* presenter, Micros now);
  // When the title changes next, or a negative value.
  Micros ResetAt() const { return resetAt_; }

 private:
  Micros resetAt_ = -1;
};

}  // namespace tileeng
