// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A FakeMachine that lets a test look at the hardware each time the code under test waits.
#include <functional>

#include "platform/runtime_error.h"
#include "support/fake_machine.h"

namespace tileeng::testing {

class ObservedMachine : public FakeMachine {
 public:
  using FakeMachine::FakeMachine;
  // Called before time moves, so Now() is the moment of the poll.
  std::function<void(WaitKind)> observe;

  void Service(WaitKind kind, Micros until) override {
    if (observe) observe(kind);
    FakeMachine::Service(kind, until);
  }
};

// The code of the run-time error that `run` raises, or 0.
template <class F>
int RuntimeErrorCode(F&& run) {
  try {
    run();
  } catch (const RuntimeError& error) {
    return error.code();
  }
  return 0;
}

}  // namespace tileeng::testing
