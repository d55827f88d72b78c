// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/xdg_directories.h"

#include <cstdlib>

namespace tileeng {
namespace {

// The value of an environment variable that names an absolute path.
std::optional<std::filesystem::path> AbsolutePathIn(const char* variable) {
  const char* value = std::getenv(variable);
  // The null test must come first: getenv gives null for an unset variable.
  if (value == nullptr || *value == '\0') return std::nullopt;
  std::filesystem::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

// `underHome` must be relative, as appending an absolute path would discard the home directory.
// With `variable` unset and HOME=/home/u, ".config" gives /home/u/.config/tileeng. Nothing here
// creates the directory or checks that it exists.
std::optional<std::filesystem::path> UserDirectory(const char* variable, const char* underHome) {
  if (auto base = AbsolutePathIn(variable)) return *base / "tileeng";
  if (auto home = AbsolutePathIn("HOME")) return *home / underHome / "tileeng";
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> ConfigDirectory() { return UserDirectory("XDG_CONFIG_HOME", ".config"); }
std::optional<std::filesystem::path> DataDirectory() { return UserDirectory("XDG_DATA_HOME", ".local/share"); }

}  // namespace tileeng
