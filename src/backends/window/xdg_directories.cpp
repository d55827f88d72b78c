// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/xdg_directories.h"

#include <cstdlib>

namespace tileeng {
namespace {

std::optional<std::filesystem::path> UserDirectory(const char* variable, const char* underHome) {
  // A variable set to the empty string counts as unset; taken as a path, it would give the
  // relative path "tileeng".
  if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
    return std::filesystem::path(value) / "tileeng";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    // HOME=/home/u with underHome ".local/share" gives /home/u/.local/share/tileeng; whether that
    // folder exists is not checked here.
    return std::filesystem::path(home) / underHome / "tileeng";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> ConfigDirectory() { return UserDirectory("XDG_CONFIG_HOME", ".config"); }
std::optional<std::filesystem::path> DataDirectory() { return UserDirectory("XDG_DATA_HOME", ".local/share"); }

}  // namespace tileeng
