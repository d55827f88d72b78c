// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/precise_sleep.h"

#include <algorithm>
#include <thread>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace tileeng {
namespace {

constexpr std::chrono::nanoseconds kMinimumMargin = std::chrono::microseconds(20);
constexpr std::chrono::nanoseconds kMaximumMargin = std::chrono::microseconds(500);

}  // namespace

PreciseSleeper::PreciseSleeper() {
#ifdef __linux__
  // The default 50 us of timer slack would make every short sleep that much late.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}

void PreciseSleeper::SleepUntil(Clock::time_point target) {
  const auto margin = std::clamp(2 * lateness_ + kMinimumMargin / 2, kMinimumMargin, kMaximumMargin);
  const auto wakeAt = target - margin;
  if (Clock::now() < wakeAt) {
    std::this_thread::sleep_until(wakeAt);
    // A running average: the rare wake-up that comes very late cannot be foreseen anyway, and
    // must not make every later wait spin longer.
    const auto late = std::min<std::chrono::nanoseconds>(Clock::now() - wakeAt, kMaximumMargin);
    lateness_ += (late - lateness_) / 8;
  }
  while (Clock::now() < target) std::this_thread::yield();
}

}  // namespace tileeng
