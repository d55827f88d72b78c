// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Sleeping to a moment on the steady clock, late by a few microseconds at most: the kernel
// sleeps all but the last stretch, which is yielded through. The stretch follows how late the
// kernel's wake-ups usually are.
#include <chrono>

namespace tileeng {

class PreciseSleeper {
 public:
  using Clock = std::chrono::steady_clock;

  PreciseSleeper();
  void SleepUntil(Clock::time_point target);

 private:
  std::chrono::nanoseconds lateness_{std::chrono::microseconds(50)};
};

}  // namespace tileeng
