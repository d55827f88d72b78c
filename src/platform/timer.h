// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Time of day and the PC system timer tick, both derived from the machine's clock. The time of
// day advances in tick steps (about 55 ms) from the moment the machine started.
#include <cstdint>

#include "platform/machine.h"

namespace tileeng {

class Timer {
 public:
  explicit Timer(Machine& machine) : machine_(machine) {}

  // Seconds since midnight with hundredths, as single precision.
  float ReadTimer() const;
  // Whole timer ticks since the machine started.
  int64_t TicksSinceStart() const;
  // Hundredths of a second since midnight at this moment (wraps at midnight).
  int64_t HundredthsSinceMidnight() const;

 private:
  Machine& machine_;
};

}  // namespace tileeng
