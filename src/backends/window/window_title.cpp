// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/window_title.h"

#include "window/presenter.h"

namespace tileeng {
namespace {

constexpr Micros kMessageTime = 4'000'000;
// The title says where the keys are, so that a player who never read the README finds them.
constexpr const char* kTitleWithHint = "Veltmoor - F1: keys";

}  // namespace

void WindowTitle::ShowHint(Presenter& presenter) { presenter.SetTitle(kTitleWithHint); }

void WindowTitle::ShowMessage(Presenter& presenter, const std::string& message, Micros now) {
  presenter.SetTitle(std::string(kTitle) + " - " + message);
  resetAt_ = now + kMessageTime;
}

void WindowTitle::RestoreIfDue(Presenter* presenter, Micros now) {
  if (resetAt_ < 0 || now < resetAt_) return;
  resetAt_ = -1;
  if (presenter) ShowHint(*presenter);
}

}  // namespace tileeng
