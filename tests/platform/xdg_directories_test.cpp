// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/xdg_directories.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace tileeng {
namespace {

// Sets (or, for nullptr, unsets) an environment variable while it lives.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedVariable() { Set(old_ ? old_->c_str() : nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void Set(const char* value) {
    if (value)
      setenv(name_, value, 1);
    else
      unsetenv(name_);
  }
  const char* name_;
  std::optional<std::string> old_;
};

// A relative or empty variable counts as unset, as the XDG convention asks: the files would
// otherwise land wherever the game happened to be started.
TEST(XdgDirectories, AnAbsoluteVariableThenAnAbsoluteHomeElseNothing) {
  const struct {
    const char* xdgData;
    const char* xdgConfig;
    const char* home;
    std::optional<std::string> data;
    std::optional<std::string> config;
  } cases[] = {
      {"/x/data", "/x/config", "/home/p", "/x/data/tileeng", "/x/config/tileeng"},
      {nullptr, nullptr, "/home/p", "/home/p/.local/share/tileeng", "/home/p/.config/tileeng"},
      {"", "", "/home/p", "/home/p/.local/share/tileeng", "/home/p/.config/tileeng"},
      {"rel/data", "./config", "/home/p", "/home/p/.local/share/tileeng", "/home/p/.config/tileeng"},
      {"/x/data", nullptr, nullptr, "/x/data/tileeng", std::nullopt},
      {nullptr, nullptr, nullptr, std::nullopt, std::nullopt},
      {"rel", "rel", "home/p", std::nullopt, std::nullopt},
      {nullptr, nullptr, "", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.xdgData ? c.xdgData : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
    ScopedVariable data("XDG_DATA_HOME", c.xdgData);
    ScopedVariable config("XDG_CONFIG_HOME", c.xdgConfig);
    ScopedVariable home("HOME", c.home);
    EXPECT_EQ(DataDirectory(), c.data);
    EXPECT_EQ(ConfigDirectory(), c.config);
  }
}

}  // namespace
}  // namespace tileeng
