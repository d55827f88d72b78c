// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window's waits: time passing in SDL's event wait, which wakes on a key at once, or in a
// sleep for the short and the precise ones; and SDL's event sources pumped no more than needed.
#include <SDL.h>

#include <chrono>
#include <functional>
#include <limits>

#include "platform/machine.h"
#include "window/game_controllers.h"
#include "window/precise_sleep.h"

namespace tileeng {

class EventWait {
 public:
  using Clock = std::chrono::steady_clock;
  using Handler = std::function<void(const SDL_Event&)>;
  static constexpr Micros kForever = std::numeric_limits<Micros>::max();

  explicit EventWait(Clock::time_point start) : start_(start) {}

  // Lets time pass until `end` (kForever: until an event); with a window open, any event ends a
  // wait longer than a few milliseconds early and goes to `handle` with the others queued.
  // `precise`: return no later than a few microseconds after `end` (a script's next command);
  // otherwise the kernel's usual lateness is fine. The controllers are read meanwhile when they
  // ask for it; an event of theirs ends the wait as any other.
  void Until(Micros end, bool precise, bool windowOpen, const Handler& handle);
  // The controllers whose reads the waits keep (nullptr: none).
  void SetControllers(GameControllers* controllers) { controllers_ = controllers; }
  // SDL's pump asks every event source (the X connection, input methods, D-Bus) and costs far
  // more than a look at its queue: once a wake where keys are taken, and in the short waits of
  // the retrace and of paced drawing, or a stretch without any wait, once a refresh period.
  void PumpOnceAWake(WaitKind kind, Micros now, const Handler& handle);
  // The events SDL has queued already, without pumping again; returns how many.
  static int TakeQueued(const Handler& handle);

 private:
  Micros Now() const;

  Clock::time_point start_;
  PreciseSleeper sleeper_;
  GameControllers* controllers_ = nullptr;
  bool pumpedThisWake_ = false;
  Micros lastPumpAt_ = std::numeric_limits<Micros>::min() / 2;
};

}  // namespace tileeng
