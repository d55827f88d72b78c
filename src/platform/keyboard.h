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
  // The Esc that the last poll gave closed a prompt: it and every Esc still queued behind it are
  // consumed, so that only an Esc pressed after the prompt closed reaches the world.
  void ConsumeEsc();
  // SleepSeconds (below) for a message of the port's own: the key that ends it early, with any
  // that came in the same moment, is consumed (taken from the queue, its repeats kept out), so
  // that a key meant to dismiss the message does nothing more.
  void SleepSecondsConsumingKey(int n);
  // About n seconds of timer ticks (n * 18 + round(n / 5)); ends early when a new key goes
  // down. Takes nothing from the queue.
  void SleepSeconds(int n);
  // Tells the machine which keys the game now waits for (see Machine::WaitsFor).
  void WaitsFor(const KeyWait& wait) { machine_.WaitsFor(wait); }
  bool WaitsHeard() const { return machine_.HearsWaits(); }

 private:
  Hardware& hardware_;
  Machine& machine_;
  KeyPress lastKey_;  // the key of the last poll that gave one
};

}  // namespace tileeng
