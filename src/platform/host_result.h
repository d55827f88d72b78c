// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How a host-side step fails outside the game's run-time errors: a file of the host that
// cannot be read or written, a window that cannot open. A Result holds either the value or a
// HostError whose message a person can act on ("PATH: reason").
#include <cassert>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

#include "platform/text_words.h"

namespace tileeng {

struct HostError {
  std::string message;
  int systemError = 0;  // the errno value behind it, 0 when there is none
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : content_(std::in_place_index<0>, std::move(value)) {}
  Result(HostError error) : content_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return content_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& operator*() & { return Checked(); }
  const T& operator*() const& { return Checked(); }
  T&& operator*() && { return std::move(Checked()); }
  T* operator->() { return &Checked(); }
  const T* operator->() const { return &Checked(); }

  const HostError& error() const {
    assert(!ok());
    return std::get<1>(content_);
  }

 private:
  T& Checked() {
    assert(ok());
    return std::get<0>(content_);
  }
  const T& Checked() const {
    assert(ok());
    return std::get<0>(content_);
  }

  std::variant<T, HostError> content_;
};

// A step that gives nothing but success or failure.
using Status = Result<std::monostate>;
inline Status Ok() { return std::monostate{}; }

// "PATH: reason", with the errno value kept for whoever maps it to something else. A control
// byte of the path is escaped (\xHH), as the host allows it in a name.
inline HostError FileError(const std::string& path, const std::string& reason, int systemError = 0) {
  return {Escaped(path) + ": " + reason, systemError};
}

// Carries a HostError out through the game's own frames to the end of the program, which
// reports it and exits with status 1: a script's shot that cannot be written, a window that
// cannot open. Nothing else throws it.
class HostFailure : public std::runtime_error {
 public:
  explicit HostFailure(const HostError& error) : std::runtime_error(error.message) {}
};

}  // namespace tileeng
