// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The run-time error a piece of code raises, for tests of the failure paths.
#include <optional>

#include "platform/runtime_error.h"

namespace tileeng::testing {

// The error `action` raised, or nothing when it returned normally.
template <typename Action>
std::optional<RuntimeError> RaisedError(Action&& action) {
  try {
    action();
  } catch (const RuntimeError& error) {
    return error;
  }
  return std::nullopt;
}

// The code of the raised error, 0 when none was raised.
template <typename Action>
int RaisedCode(Action&& action) {
  std::optional<RuntimeError> error = RaisedError(action);
  return error ? error->code() : 0;
}

}  // namespace tileeng::testing
