#pragma once
// Runs a piece of a test as the user nobody when the tests run as root, whom file permissions
// do not bind; otherwise as the user the tests run as.
#include <gtest/gtest.h>
#include <unistd.h>

namespace tileeng::testing {

template <typename Action>
void AsUnprivilegedUser(Action action) {
  if (::geteuid() != 0) {
    action();
    return;
  }
  constexpr uid_t kNobody = 65534;
  ASSERT_EQ(::setegid(kNobody), 0);
  ASSERT_EQ(::seteuid(kNobody), 0);
  action();
  ASSERT_EQ(::seteuid(0), 0);
  ASSERT_EQ(::setegid(0), 0);
}

}  // namespace tileeng::testing
