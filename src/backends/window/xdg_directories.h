// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The per-user directories of the XDG base directory convention, for this game.
#include <filesystem>
#include <optional>

namespace tileeng {

// $XDG_CONFIG_HOME/tileeng, else ~/.config/tileeng; nothing without either variable.
std::optional<std::filesystem::path> ConfigDirectory();
// $XDG_DATA_HOME/tileeng, else ~/.local/share/tileeng; nothing without either variable.
std::optional<std::filesystem::path> DataDirectory();

}  // namespace tileeng
