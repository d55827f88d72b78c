// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/game_directory.h"

#include <cstdlib>
#include <system_error>

#include "assets/game_layout.h"

namespace tileeng {
namespace fs = std::filesystem;

namespace {

bool IsDirectory(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// A directory named by the player: its absence and a file in its place are told apart.
Result<GameDirectory> NamedDirectory(const fs::path& dir, const std::string& givenBy) {
  if (IsDirectory(dir)) return GameDirectory{dir, std::nullopt};
  std::error_code ec;
  const bool exists = fs::exists(dir, ec);
  return HostError{"the game directory " + dir.string() + " given by " + givenBy +
                   (exists ? " is not a directory" : " does not exist")};
}

std::optional<fs::path> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return fs::path(value);
}

}  // namespace

Result<GameDirectory> FindGameDirectory(const GameDirectorySearch& search) {
  if (search.dataOption) return NamedDirectory(*search.dataOption, "--data");
  if (search.environment) return NamedDirectory(*search.environment, "TILEENG_DATA");
  const fs::path built = search.executableDirectory / "game";
  if (IsDirectory(built)) return GameDirectory{built, std::nullopt};
  const fs::path installed = (search.executableDirectory / ".." / "share" / "tileeng" / "game").lexically_normal();
  if (IsDirectory(installed)) {
    GameDirectory found{installed, std::nullopt};
    if (search.userDataDirectory) found.savedDirectory = *search.userDataDirectory / layout::SavedDirectoryPath();
    return found;
  }
  return HostError{"no game directory found: looked for " + built.string() + " and " + installed.string() +
                   "; name one with --data DIR or TILEENG_DATA"};
}

fs::path ExecutableDirectory() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec);
  return self.parent_path();
}

std::optional<fs::path> UserDataDirectory() {
  if (auto xdg = Environment("XDG_DATA_HOME")) return *xdg / "tileeng";
  if (auto home = Environment("HOME")) return *home / ".local" / "share" / "tileeng";
  return std::nullopt;
}

Status PrepareSavedDirectory(const fs::path& installedGame, const fs::path& userSaved) {
  std::error_code ec;
  fs::create_directories(userSaved, ec);
  if (!IsDirectory(userSaved)) return HostError{"cannot make the saved-games directory " + userSaved.string()};
  for (const auto& entry : fs::directory_iterator(installedGame / layout::SavedDirectoryPath(), ec)) {
    fs::path target = userSaved / entry.path().filename();
    if (entry.is_regular_file(ec) && !fs::exists(target, ec)) fs::copy_file(entry.path(), target, ec);
  }
  return Ok();
}

}  // namespace tileeng
