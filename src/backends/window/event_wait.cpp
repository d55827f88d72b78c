// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/event_wait.h"

#include <algorithm>
#include <optional>
#include <thread>

namespace tileeng {
namespace {

// Waits longer than this are spent in SDL's event wait, which wakes on a key at once.
constexpr Micros kEventWaitAbove = 2'000;
constexpr Micros kLongestEventWaitMs = 3'600'000;  // a longer wait is waited in turns

}  // namespace

Micros EventWait::Now() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_).count();
}

void EventWait::Until(Micros end, bool precise, bool windowOpen, const Handler& handle) {
  GameControllers* const controllers = windowOpen ? controllers_ : nullptr;
  for (;;) {
    // A read of the controllers that brings events ends the wait as any event does.
    if (controllers != nullptr && controllers->ReadIfDue(Now()) && TakeQueued(handle) > 0) return;
    Micros waitEnd = end;
    bool waitPrecise = precise;
    if (controllers != nullptr) {
      if (const std::optional<Micros> read = controllers->NextReadAt(); read && *read < waitEnd) {
        waitEnd = *read;
        waitPrecise = false;
      }
    }
    const Micros now = Now();
    if (end != kForever && end <= now) return;
    const Micros remaining = waitEnd == kForever ? kForever : waitEnd - now;
    if (remaining <= 0) continue;  // the controllers' read is due
    if (windowOpen && remaining > kEventWaitAbove) {
      // The event wait counts whole milliseconds; a precise end is left to the sleeper.
      SDL_Event event;
      int got = 0;
      if (remaining == kForever) {
        got = SDL_WaitEvent(&event);
      } else {
        const Micros waitMs = std::min((waitPrecise ? remaining - 1000 : remaining + 999) / 1000, kLongestEventWaitMs);
        got = SDL_WaitEventTimeout(&event, static_cast<int>(waitMs));
      }
      // SDL pumped its events on the way in and on waking.
      pumpedThisWake_ = true;
      lastPumpAt_ = Now();
      if (got == 1) {
        handle(event);
        TakeQueued(handle);
        return;
      }
      continue;
    }
    const auto target = start_ + std::chrono::microseconds(waitEnd);
    if (waitPrecise) {
      sleeper_.SleepUntil(target);
    } else {
      std::this_thread::sleep_until(target);
    }
    pumpedThisWake_ = false;
    if (waitEnd == end) return;
  }
}

void EventWait::PumpOnceAWake(WaitKind kind, Micros now, const Handler& handle) {
  if (controllers_ != nullptr && controllers_->ReadIfDue(now)) TakeQueued(handle);
  const bool takesKeys = kind == WaitKind::KeyPoll || kind == WaitKind::Sleep;
  if (!(takesKeys && !pumpedThisWake_) && now - lastPumpAt_ < kRefreshPeriod) return;
  SDL_PumpEvents();
  pumpedThisWake_ = true;
  lastPumpAt_ = now;
  TakeQueued(handle);
}

int EventWait::TakeQueued(const Handler& handle) {
  SDL_Event event;
  int taken = 0;
  for (; SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1; ++taken) handle(event);
  return taken;
}

}  // namespace tileeng
