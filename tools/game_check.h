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

// What loads and plays but looks wrong, one "PATH: warning: reason" each: a battle picture whose
// palette gives the panels' colours (kPanelColours) values far from those of zk.pal, which the
// rest of the game shows them in. Nothing for files that do not load (CheckGameDirectory
// reports those).
std::vector<std::string> CheckGameWarnings(const std::filesystem::path& gameDirectory);

// A component further than this from zk.pal's (in DAC steps of 63) makes a colour far from it.
inline constexpr int kFarColourSteps = 8;

}  // namespace tileeng::datatool
