// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The per-user directories of the XDG base directory convention, for this game.
#include <filesystem>
#include <optional>

namespace tileeng {

// $XDG_CONFIG_HOME/tileeng, else ~/.config/tileeng; nothing without either (see DataDirectory).
std::optional<std::filesystem::path> ConfigDirectory();
// $XDG_DATA_HOME/tileeng, else ~/.local/share/tileeng; nothing without either.
// A variable that is unset, empty or a relative path counts as not set, as the convention
// asks; so does a relative HOME, which would put the files wherever the game was started.
std::optional<std::filesystem::path> DataDirectory();

}  // namespace tileeng
