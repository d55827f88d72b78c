// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The world of a game directory as a map the Tiled map editor opens as it is.
#include <filesystem>

namespace tileeng::datatool {

inline constexpr const char* kTiledMapName = "world.tmx";
inline constexpr const char* kTiledTilesetName = "tiles.tsx";
inline constexpr const char* kTiledTilesetImageName = "tiles.png";

// Writes OUT_DIR/world.tmx (orthogonal, 16 x 16 tiles, the map's size, one tile layer "world"
// stored as CSV) and its tileset tiles.tsx with tiles.png: one tile for each code that has an
// image, with the int property "code" and the bool "walkable" (codes above 0). Throws
// ToolError; a map cell whose code has no image is refused, naming the cell.
void ExportTiledWorld(const std::filesystem::path& gameDirectory, const std::filesystem::path& outDirectory);

}  // namespace tileeng::datatool
