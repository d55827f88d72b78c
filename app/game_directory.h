// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the game's data is: --data, then TILEENG_DATA, then the game directory of the build
// tree (<exe dir>/game), then the installed one (<exe dir>/../share/tileeng/game); and where
// its saved games are kept.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/host_result.h"

namespace tileeng {

struct GameDirectory {
  std::filesystem::path path;
  // The build tree's and the installed game keep their saved games in the user's data folder,
  // so that removing a build or updating the package never takes them; a directory named by
  // --data or TILEENG_DATA keeps its own "saved". Set: "saved" stands for this host directory.
  std::optional<std::filesystem::path> savedDirectory;
  // Set when the saved games belong in the user's data folder and there is none to use: why.
  // Saves are then refused; the game never writes under its own data instead.
  std::optional<std::string> savesRefused;
};

struct GameDirectorySearch {
  std::optional<std::filesystem::path> dataOption;   // --data
  std::optional<std::filesystem::path> environment;  // TILEENG_DATA
  std::filesystem::path executableDirectory;
  std::optional<std::filesystem::path> userDataDirectory;  // DataDirectory() of platform/xdg_directories.h
};

// A failure says what was looked for. A directory named by --data or TILEENG_DATA must exist
// and be a directory; it need not hold a complete game.
Result<GameDirectory> FindGameDirectory(const GameDirectorySearch& search);

// The directory of the running program.
std::filesystem::path ExecutableDirectory();

// Makes `userSaved` and copies in the saved games of the game directory `game` that it does not
// have yet (those shipped with the game, or a build tree's from before its saves moved). Fails
// when the directory cannot be made.
Status PrepareSavedDirectory(const std::filesystem::path& game, const std::filesystem::path& userSaved);
// The same for the user's "saved" folder of a game found; when it cannot be made, saves are
// refused with the reason.
void PrepareSavedGames(GameDirectory& game);

}  // namespace tileeng
