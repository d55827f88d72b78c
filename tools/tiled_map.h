// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Maps of the Tiled map editor, .tmx or JSON (.json, .tmj), with their tilesets embedded or in
// files of their own (.tsx, .json, .tsj), read as far as the world map needs them: the size,
// the tile layers and each tile's int property "code".
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/map_area.h"

namespace tileeng::datatool {

struct TiledTileset {
  uint32_t firstGid = 1;
  std::filesystem::path file;             // where the tiles are described, for messages
  std::map<uint32_t, std::string> codes;  // each tile id's "code" property as written
};

struct TiledLayer {
  std::string name;
  std::vector<uint32_t> gids;  // row 1 first, column 1 first; flag bits included
};

struct TiledMap {
  int columns = 0;
  int rows = 0;
  std::vector<TiledTileset> tilesets;
  std::vector<TiledLayer> tileLayers;  // in the file's order, those inside groups included
};

// The GID bits that flip or rotate a tile.
inline constexpr uint32_t kTiledFlagBits = 0xF0000000u;

// Throw ToolError "FILE: reason" or "FILE:LINE: reason". An infinite map and one of more than
// 100 columns or rows are refused before its layers are read.
TiledMap ReadTmxMap(const std::filesystem::path& file);
TiledMap ReadJsonMap(const std::filesystem::path& file);
void RequireFiniteMapSize(const std::filesystem::path& file, bool infinite, long columns, long rows);
// A tileset's properties: each tile id with a property "code".
void ReadTsxTileset(const std::filesystem::path& file, TiledTileset& tileset);
void ReadJsonTileset(const std::filesystem::path& file, TiledTileset& tileset);
// The same from a .tsx, or else a JSON tileset, as its name ends.
void ReadTilesetFile(const std::filesystem::path& file, TiledTileset& tileset);
// A tileset's first GID as the map gives it; refused below 1 at `line` of `file`.
uint32_t FirstGid(const std::filesystem::path& file, int line, long value);

// The map of a .tmx or a JSON map (by its extension) as the game's world map. Refused with
// "FILE: reason": the map reader's refusals, several tile layers of which none is named
// "world", an empty cell, a flipped or rotated tile, a tile without an integer "code" of
// -32768 to 32767, a start cell (37, 36) the hero cannot enter.
MapArea ReadTiledWorld(const std::filesystem::path& file);

// The same held to the map rules, each rule broken one "FILE: column C, row R: reason" line.
MapArea CompileTiledWorld(const std::filesystem::path& file);

// The world of `file` written as GAME_DIR/maps/main1.map; nothing is written when it is refused.
void ImportTiledWorld(const std::filesystem::path& file, const std::filesystem::path& gameDirectory);

}  // namespace tileeng::datatool
