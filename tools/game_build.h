// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Compiles the editable sources of data/ into a complete game directory.
#include <filesystem>
#include <ostream>

namespace tileeng::datatool {

// Reads palette.txt, map.txt (or world.tmx, a Tiled map, in its place), images/<name>.txt (or
// images/<name>.png in its place; 39 sources for the 47 image files: each hero picture also
// gives its mask) and backdrop/back01.png when present (otherwise the generated battle
// picture), and writes maps/main1.map, Images/*.mdt, images/backgrnd/back01.nif, zk.pal and an
// empty saved/ into `gameDirectory`. It reads nothing but the sources and writes nothing
// outside `gameDirectory`.
//
// Every source is compiled before anything is written, so a source error leaves the game
// directory as it was; each file is then replaced only once it is completely written. Throws
// ToolError with one "FILE:LINE: reason" line for each problem found.
void BuildGameDirectory(const std::filesystem::path& sourceDirectory, const std::filesystem::path& gameDirectory,
                        std::ostream& log);

}  // namespace tileeng::datatool
