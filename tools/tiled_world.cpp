// SPDX-License-Identifier: GPL-2.0-or-later
// A Tiled map as the world map: the layer that holds it, each cell's code from its tile, and the
// maps the game cannot take refused.
#include <string>
#include <system_error>

#include "core/tile_table.h"
#include "platform/text_words.h"
#include "tools/file_bytes.h"
#include "tools/game_files.h"
#include "tools/map_file.h"
#include "tools/map_rules.h"
#include "tools/text_lines.h"
#include "tools/tiled_map.h"
#include "tools/tool_error.h"

namespace tileeng::datatool {

namespace {

// Turns a Tiled map into the game's world map. The file's extension picks a reader, one tile layer
// is chosen, and each cell's number is led through tileset, tile id and code text to a 16-bit
// code. The first problem on this way is thrown at once, while broken map rules are collected
// afterwards and reported together. Checks that both readers call also live here, so .tmx and JSON
// maps are held to the same limits. The chosen layer is a reference into the map, which has to
// outlive it.
const TiledLayer& WorldLayer(const std::filesystem::path& file, const TiledMap& map) {
  if (map.tileLayers.empty()) FailIn(file, "the map has no tile layer");
  if (map.tileLayers.size() == 1) return map.tileLayers.front();
  for (const TiledLayer& layer : map.tileLayers)
    if (layer.name == "world") return layer;
  FailIn(file, std::to_string(map.tileLayers.size()) +
                   " tile layers and none named \"world\": name the layer that holds the world map \"world\"");
}

// The tileset a GID falls in: the one of the highest first GID not above it.
const TiledTileset* TilesetOf(const TiledMap& map, uint32_t gid) {
  const TiledTileset* found = nullptr;
  // With first GIDs 1 and 34, GID 40 belongs to the second tileset, in whichever order they are
  // listed; of two with the same first GID the earlier is kept. No upper end is tested, so a GID
  // past a tileset's last tile is still assigned to it and fails in CodeOf for want of a code.
  for (const TiledTileset& tileset : map.tilesets)
    if (tileset.firstGid <= gid && (!found || tileset.firstGid > found->firstGid)) found = &tileset;
  return found;
}

int16_t CodeOf(const std::filesystem::path& file, const TiledMap& map, uint32_t gid, int column, int row) {
  // Tested before the lookup: a flag bit makes the number huge, so it would otherwise fall in the
  // tileset with the highest first GID and give a misleading message.
  if (gid & kTiledFlagBits)
    FailIn(file, CellName(column, row) + ": a flipped or rotated tile: the game draws every tile as it is");
  if (gid == 0) FailIn(file, CellName(column, row) + ": an empty cell: every cell of the world needs a tile");
  const TiledTileset* tileset = TilesetOf(map, gid);
  if (!tileset) FailIn(file, CellName(column, row) + ": tile " + std::to_string(gid) + " is in no tileset");
  // Ids count from 0 within a tileset: GID 40 less first GID 34 is id 6.
  const uint32_t id = gid - tileset->firstGid;
  auto code = tileset->codes.find(id);
  if (code == tileset->codes.end())
    FailIn(file, CellName(column, row) + ": tile " + std::to_string(id) + " of " + tileset->file.string() +
                     " has no property \"code\": each tile needs its tile code as the int property \"code\"");
  std::optional<long> value = ParseDecimal(code->second);
  // The range is tested on the long, since a code such as 40000 would change its value in the cast
  // to int16_t.
  if (!value || *value < -32768 || *value > 32767)
    FailIn(file, CellName(column, row) + ": tile " + std::to_string(id) + " of " + tileset->file.string() +
                     " has the code '" + Printable(code->second) + "', not a whole number -32768 to 32767");
  return static_cast<int16_t>(*value);
}

}  // namespace

void ReadTilesetFile(const std::filesystem::path& file, TiledTileset& tileset) {
  if (file.extension() == ".tsx")
    ReadTsxTileset(file, tileset);
  else
    ReadJsonTileset(file, tileset);
}

uint32_t FirstGid(const std::filesystem::path& file, int line, long value) {
  // 0 is kept for the empty cell, so no tileset may start there.
  if (value < 1 || value > 0xFFFFFFFFL) FailAt(file, line, "a tileset's firstgid outside 1 to 4294967295");
  return static_cast<uint32_t>(value);
}

void RequireFiniteMapSize(const std::filesystem::path& file, bool infinite, long columns, long rows) {
  if (infinite) FailIn(file, "an infinite map: the world has a fixed size (untick Infinite in the map's properties)");
  if (columns < 1 || rows < 1 || columns > kMaxMapSide || rows > kMaxMapSide)
    FailIn(file, "a map of " + std::to_string(columns) + " columns and " + std::to_string(rows) +
                     " rows: the world has 1 to 100 of each");
}

MapArea ReadTiledWorld(const std::filesystem::path& file) {
  const std::string extension = file.extension().string();
  // The match is exact: a name ending in ".TMX" is refused.
  if (extension != ".tmx" && extension != ".json" && extension != ".tmj")
    FailIn(file, "not a Tiled map: the name ends in .tmx, .json or .tmj");
  const TiledMap map = extension == ".tmx" ? ReadTmxMap(file) : ReadJsonMap(file);
  const TiledLayer& layer = WorldLayer(file, map);
  MapArea area;
  area.columns = map.columns;
  area.rows = map.rows;
  // Cells count from 1 and the list from 0: in a map of 100 columns, column 37 of row 36 is entry
  // 35 x 100 + 36 = 3536.
  for (int row = 1; row <= map.rows; ++row)
    for (int column = 1; column <= map.columns; ++column)
      area.cells.SetTileCode(
          column, row,
          CodeOf(file, map, layer.gids[static_cast<size_t>(row - 1) * map.columns + (column - 1)], column, row));
  // Comes before the cell is read, as it need not exist: a 30 x 30 map has no column 37.
  if (kStartColumn > area.columns || kStartRow > area.rows)
    FailIn(file, "the start cell (" + CellName(kStartColumn, kStartRow) + ") lies outside the " +
                     std::to_string(area.columns) + " x " + std::to_string(area.rows) + " map");
  const int16_t start = area.cells.TileCode(kStartColumn, kStartRow);
  if (!CodeCanBeEntered(start))
    FailIn(file, "the start cell (" + CellName(kStartColumn, kStartRow) + ") holds code " + std::to_string(start) +
                     ", which the hero cannot enter");
  return area;
}

MapArea CompileTiledWorld(const std::filesystem::path& file) {
  MapArea area = ReadTiledWorld(file);
  std::string errors;
  // Problems are joined into one error, with a line break before each but the first, so a map can
  // be corrected in one go.
  for (const MapProblem& problem : FindMapProblems(area))
    errors += (errors.empty() ? "" : "\n") + file.string() + ": " + CellProblemText(problem);
  if (!errors.empty()) throw ToolError(HostError{errors});
  return area;
}

void ImportTiledWorld(const std::filesystem::path& file, const std::filesystem::path& gameDirectory) {
  std::error_code ec;
  // create_directories below would also create a missing game directory, so a mistyped path has to
  // be caught here.
  if (!std::filesystem::is_directory(gameDirectory, ec)) FailIn(gameDirectory, "no such directory");
  // The map is read and turned into text before anything is created, so a refused one leaves the
  // game directory as it was.
  const std::string text = MapFileText(ReadTiledWorld(file));
  const std::filesystem::path target = gameDirectory / kMapFile;
  std::filesystem::create_directories(target.parent_path(), ec);
  if (ec) FailIn(target.parent_path(), "cannot create the directory (" + ec.message() + ")");
  WriteFileReplacing(target, text);
}

}  // namespace tileeng::datatool
