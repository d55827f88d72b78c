// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A machine for unit tests: virtual time that moves only when the code under test waits, and
// keys that arrive at chosen moments.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/hardware.h"
#include "platform/machine.h"
#include "platform/runtime_error.h"

namespace tileeng::testing {

class FakeMachine : public Machine {
 public:
  explicit FakeMachine(Hardware& hardware, Micros timeOfDayAtStart = 12LL * 3600 * 1000000)
      : hardware_(hardware), timeOfDay_(timeOfDayAtStart) {}

  Micros Now() const override { return now_; }
  Micros TimeOfDayAtStart() const override { return timeOfDay_; }

  void Service(WaitKind kind, Micros until) override {
    ++serviceCalls;
    lastKind = kind;
    Deliver();
    if (until <= now_) return;
    Micros next = pending_.empty() ? until : std::min(until, std::max(now_, pending_.front().first));
    now_ = next;
    Deliver();
    if (endAt >= 0 && now_ >= endAt) throw ProgramEnd{};
  }
  void EnterGraphicsMode() override { ++graphicsEntered; }
  void LeaveGraphicsMode() override { ++graphicsLeft; }
  bool Interactive() const override { return interactive; }
  void WaitsFor(const KeyWait& wait) override {
    waitKeys.assign(wait.keys.begin(), wait.keys.end());
    waitIsWorld = wait.world;
    if (wait.slotsHeld) slotsHeldSeen = wait.slotsHeld;
    if (wait.farewell) farewellSeen = true;
  }
  bool HearsWaits() const override { return hearsWaits; }
  void KeyConsumed(KeyPress key) override { consumed.push_back(key); }

  // A key that goes down at time `at` (queued like a real key press).
  void PressAt(Micros at, KeyPress key) { pending_.emplace_back(at, key); }
  void Advance(Micros by) {
    now_ += by;
    Deliver();
  }

  int serviceCalls = 0;
  int graphicsEntered = 0;
  int graphicsLeft = 0;
  bool interactive = false;
  bool hearsWaits = true;
  Micros endAt = -1;  // throw ProgramEnd once time reaches this (guards against endless waits)
  WaitKind lastKind = WaitKind::KeyPoll;
  std::vector<std::string> waitKeys;  // what the game last said it waits for
  bool waitIsWorld = false;
  std::vector<KeyPress> consumed;        // the keys the game consumed, in the order it said so
  std::optional<uint8_t> slotsHeldSeen;  // what the last slot prompt said
  bool farewellSeen = false;

 private:
  void Deliver() {
    while (!pending_.empty() && pending_.front().first <= now_) {
      hardware_.keys.Press(pending_.front().second);
      pending_.pop_front();
    }
  }

  Hardware& hardware_;
  Micros now_ = 0;
  Micros timeOfDay_;
  std::deque<std::pair<Micros, KeyPress>> pending_;
};

}  // namespace tileeng::testing
