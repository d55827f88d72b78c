// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Runs a piece of a test as the user nobody when the tests run as root, whom file permissions
// do not bind; otherwise as the user the tests run as.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

namespace tileeng::testing {

// Takes the effective user and group of nobody for its lifetime. Root comes back in the
// destructor, so an exception or a failed assertion inside cannot leave the rest of the test
// program without its permissions.
class UnprivilegedScope {
 public:
  UnprivilegedScope() {
    constexpr uid_t kNobody = 65534;
    active_ = ::geteuid() == 0;
    if (active_ && (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0)) {
      Restore();
      active_ = false;
      ADD_FAILURE() << "cannot become the user nobody";
    }
  }
  ~UnprivilegedScope() {
    if (active_) Restore();
  }
  UnprivilegedScope(const UnprivilegedScope&) = delete;
  UnprivilegedScope& operator=(const UnprivilegedScope&) = delete;

 private:
  static void Restore() {
    // Without root again every later test would run as nobody: stop rather than mislead.
    if (::seteuid(0) != 0 || ::setegid(0) != 0) std::abort();
  }
  bool active_ = false;
};

template <typename Action>
void AsUnprivilegedUser(Action action) {
  UnprivilegedScope scope;
  action();
}

}  // namespace tileeng::testing
