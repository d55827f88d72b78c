// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Everything that would keep a game directory from loading or playing, found without running
// the game: missing or misnamed files, wrong sizes and headers, an unplayable map, hero
// pictures that do not fit their masks, no "saved" directory.
#include <filesystem>
#include <string>
#include <vector>

namespace tileeng::datatool {

// One "PATH: reason" a problem; empty when the directory is fine.
std::vector<std::string> CheckGameDirectory(const std::filesystem::path& gameDirectory);

}  // namespace tileeng::datatool
