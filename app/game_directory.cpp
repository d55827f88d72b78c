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

std::optional<fs::path> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return fs::path(value);
}

}  // namespace

std::optional<GameDirectory> FindGameDirectory(const GameDirectorySearch& search, std::string* error) {
  if (search.dataOption) {
    if (IsDirectory(*search.dataOption)) return GameDirectory{*search.dataOption, std::nullopt};
    *error = "the game directory " + search.dataOption->string() + " given by --data does not exist";
    return std::nullopt;
  }
  if (search.environment) {
    if (IsDirectory(*search.environment)) return GameDirectory{*search.environment, std::nullopt};
    *error = "the game directory " + search.environment->string() + " given by TILEENG_DATA does not exist";
    return std::nullopt;
  }
  const fs::path built = search.executableDirectory / "game";
  if (IsDirectory(built)) return GameDirectory{built, std::nullopt};
  const fs::path installed = (search.executableDirectory / ".." / "share" / "tileeng" / "game").lexically_normal();
  if (IsDirectory(installed)) {
    GameDirectory found{installed, std::nullopt};
    if (search.userDataDirectory) found.savedDirectory = *search.userDataDirectory / layout::SavedDirectoryPath();
    return found;
  }
  *error = "no game directory found: looked for " + built.string() + " and " + installed.string() +
           "; name one with --data DIR or TILEENG_DATA";
  return std::nullopt;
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

bool PrepareSavedDirectory(const fs::path& installedGame, const fs::path& userSaved, std::string* error) {
  std::error_code ec;
  fs::create_directories(userSaved, ec);
  if (!IsDirectory(userSaved)) {
    *error = "cannot make the saved-games directory " + userSaved.string();
    return false;
  }
  for (const auto& entry : fs::directory_iterator(installedGame / layout::SavedDirectoryPath(), ec)) {
    fs::path target = userSaved / entry.path().filename();
    if (entry.is_regular_file(ec) && !fs::exists(target, ec)) fs::copy_file(entry.path(), target, ec);
  }
  return true;
}

}  // namespace tileeng
