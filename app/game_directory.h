// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the game's data is: --data, then TILEENG_DATA, then the game directory of the build
// tree (<exe dir>/game), then the installed one (<exe dir>/../share/tileeng/game).
#include <filesystem>
#include <optional>
#include <string>

#include "platform/host_result.h"

namespace tileeng {

struct GameDirectory {
  std::filesystem::path path;
  // Set for the installed game: its "saved" games live in the user's data directory.
  std::optional<std::filesystem::path> savedDirectory;
};

struct GameDirectorySearch {
  std::optional<std::filesystem::path> dataOption;   // --data
  std::optional<std::filesystem::path> environment;  // TILEENG_DATA
  std::filesystem::path executableDirectory;
  std::optional<std::filesystem::path> userDataDirectory;  // see UserDataDirectory
};

// A failure says what was looked for. A directory named by --data or TILEENG_DATA must exist
// and be a directory; it need not hold a complete game.
Result<GameDirectory> FindGameDirectory(const GameDirectorySearch& search);

// The directory of the running program.
std::filesystem::path ExecutableDirectory();
// $XDG_DATA_HOME/tileeng, else ~/.local/share/tileeng; nothing without either variable.
std::optional<std::filesystem::path> UserDataDirectory();

// Creates `userSaved` and copies in the installed game's saved games it does not have yet.
// Fails when the directory cannot be made.
Status PrepareSavedDirectory(const std::filesystem::path& installedGame, const std::filesystem::path& userSaved);

}  // namespace tileeng
