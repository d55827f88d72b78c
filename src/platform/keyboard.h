// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Key poll and the one-second sleep.
#include <string>

#include "platform/hardware.h"
#include "platform/machine.h"

namespace tileeng {

class Keyboard {
 public:
  Keyboard(Hardware& hardware, Machine& machine);

  // "" when no key waits; one character for an ordinary key; "\0" + scan character for an
  // extended key. Never waits (an empty poll lets up to 1 ms pass).
  std::string PollKey();
  // About n seconds of timer ticks (n * 18 + round(n / 5)); ends early when a new key goes
  // down. Takes nothing from the queue.
  void SleepSeconds(int n);
  // Tells the machine which keys the game now waits for (see Machine::WaitsFor).
  void WaitsFor(const KeyWait& wait) { machine_.WaitsFor(wait); }

 private:
  Hardware& hardware_;
  Machine& machine_;
};

}  // namespace tileeng
