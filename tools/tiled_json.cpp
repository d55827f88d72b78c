// SPDX-License-Identifier: GPL-2.0-or-later
// Tiled's JSON files: maps (.json, .tmj) and tilesets (.json, .tsj).
#include <string>

#include "tools/file_bytes.h"
#include "tools/json_reader.h"
#include "tools/layer_data.h"
#include "tools/tiled_map.h"
#include "tools/tool_error.h"

namespace tileeng::datatool {

namespace {

// Reads JSON maps and tilesets into the structures the XML reader also fills, so the code that
// picks the world layer need not know the format. A map is taken in a fixed order, size, tilesets,
// then layers, since layers are measured against the size already stored. A tileset's tiles come
// from the map itself or from a file of its own, and for JSON both ways meet in one function that
// collects the "code" properties. A missing or ill-typed value the map cannot do without ends the
// read with an error.
const JsonValue& Member(const std::filesystem::path& file, const JsonValue& object, const char* name,
                        JsonValue::Kind kind, const char* what) {
  const JsonValue* member = object.Member(name);
  if (!member) FailAt(file, object.line, std::string("no \"") + name + "\"");
  if (member->kind != kind) FailAt(file, member->line, std::string("\"") + name + "\" is not " + what);
  return *member;
}

// The fallback stands in for an absent member alone; one that is present but of the wrong kind or
// not whole is still refused.
long Integer(const std::filesystem::path& file, const JsonValue& object, const char* name,
             std::optional<long> fallback = std::nullopt) {
  const JsonValue* member = object.Member(name);
  if (!member && fallback) return *fallback;
  const JsonValue& value = Member(file, object, name, JsonValue::Kind::Number, "a number");
  if (!value.integer) FailAt(file, value.line, std::string("\"") + name + "\" is not a whole number");
  return static_cast<long>(*value.integer);
}

// Numbers become text, so a "code" given as 5 or as "5" is stored alike. A value of 2.5 turns into
// "2.500000" and a boolean into "", both of which CodeOf refuses if a cell uses the tile.
std::string Text(const JsonValue* value) {
  if (!value) return "";
  if (value->kind == JsonValue::Kind::String) return value->string;
  if (value->kind == JsonValue::Kind::Number)
    return value->integer ? std::to_string(*value->integer) : std::to_string(value->number);
  return "";
}

JsonValue ReadJsonFile(const std::filesystem::path& file) {
  JsonValue document = ParseJson(file, ReadTextFile(file));
  if (document.kind != JsonValue::Kind::Object) FailAt(file, document.line, "not a JSON object");
  return document;
}

void ReadTileCodes(const std::filesystem::path& file, const JsonValue& tilesetObject, TiledTileset& tileset) {
  // Set before the early return, because CodeOf names this file when a tile has no code.
  tileset.file = file;
  const JsonValue* tiles = tilesetObject.Member("tiles");
  if (!tiles) return;
  if (tiles->kind != JsonValue::Kind::Array) FailAt(file, tiles->line, "\"tiles\" is not an array");
  for (const JsonValue& tile : tiles->items) {
    if (tile.kind != JsonValue::Kind::Object) FailAt(file, tile.line, "a tile is not an object");
    const long id = Integer(file, tile, "id");
    if (id < 0) FailAt(file, tile.line, "a tile id below 0");
    const JsonValue* properties = tile.Member("properties");
    // A tile without properties is no error here: it matters only if a cell of the world uses it.
    if (!properties || properties->kind != JsonValue::Kind::Array) continue;
    for (const JsonValue& property : properties->items)
      if (Text(property.Member("name")) == "code")
        tileset.codes[static_cast<uint32_t>(id)] = Text(property.Member("value"));
  }
}

// Needs the columns and rows of `map` to be set. Groups are entered where they stand, so nested
// layers are appended in the file's order.
void ReadLayers(const std::filesystem::path& file, const JsonValue& parent, TiledMap& map) {
  const JsonValue& layers = Member(file, parent, "layers", JsonValue::Kind::Array, "an array");
  const size_t count = static_cast<size_t>(map.columns) * static_cast<size_t>(map.rows);
  for (const JsonValue& layer : layers.items) {
    const std::string type = Text(layer.Member("type"));
    // The group itself is then skipped by the next test; just its inner layers are stored.
    if (type == "group") ReadLayers(file, layer, map);
    if (type != "tilelayer") continue;
    if (layer.Member("chunks")) FailAt(file, layer.line, "the layer is stored in chunks, as an infinite map's");
    const long columns = Integer(file, layer, "width", map.columns);
    const long rows = Integer(file, layer, "height", map.rows);
    if (columns != map.columns || rows != map.rows)
      FailAt(file, layer.line,
             "the layer is " + std::to_string(columns) + " x " + std::to_string(rows) + ", the map " +
                 std::to_string(map.columns) + " x " + std::to_string(map.rows));
    TiledLayer read{Text(layer.Member("name")), {}};
    const JsonValue* data = layer.Member("data");
    if (!data) FailAt(file, layer.line, "the layer has no \"data\"");
    if (data->kind == JsonValue::Kind::String) {
      // A string with no encoding named is taken as CSV.
      const std::string encoding = Text(layer.Member("encoding"));
      read.gids = DecodeLayerData(file, data->line, encoding.empty() ? "csv" : encoding,
                                  Text(layer.Member("compression")), data->string, count);
    } else if (data->kind == JsonValue::Kind::Array) {
      for (const JsonValue& gid : data->items) {
        // The full 32 bits are let through, flag bits included: tile 1 flipped horizontally
        // arrives as 0x80000001 = 2147483649, and CodeOf refuses it later with the cell's name.
        if (!gid.integer || *gid.integer < 0 || *gid.integer > 0xFFFFFFFFLL)
          FailAt(file, gid.line, "the layer's data holds something other than a tile number");
        read.gids.push_back(static_cast<uint32_t>(*gid.integer));
      }
      // Cells are found by position in this list, so a wrong count would shift them or run past
      // its end.
      if (read.gids.size() != count)
        FailAt(file, data->line,
               "the layer's data holds " + std::to_string(read.gids.size()) + " tile numbers, the layer has " +
                   std::to_string(count));
    } else {
      FailAt(file, data->line, "the layer's \"data\" is neither an array nor a string");
    }
    map.tileLayers.push_back(std::move(read));
  }
}

}  // namespace

void ReadJsonTileset(const std::filesystem::path& file, TiledTileset& tileset) {
  ReadTileCodes(file, ReadJsonFile(file), tileset);
}

TiledMap ReadJsonMap(const std::filesystem::path& file) {
  const JsonValue root = ReadJsonFile(file);
  // Absent means finite.
  const JsonValue* infinite = root.Member("infinite");
  const long columns = Integer(file, root, "width");
  const long rows = Integer(file, root, "height");
  // Tested while the sizes are still long, before they are narrowed to int; it also limits a layer
  // to 100 x 100 = 10000 cells.
  RequireFiniteMapSize(file, infinite && infinite->kind == JsonValue::Kind::Bool && infinite->boolean, columns, rows);
  TiledMap map;
  map.columns = static_cast<int>(columns);
  map.rows = static_cast<int>(rows);
  if (const JsonValue* tilesets = root.Member("tilesets")) {
    if (tilesets->kind != JsonValue::Kind::Array) FailAt(file, tilesets->line, "\"tilesets\" is not an array");
    for (const JsonValue& entry : tilesets->items) {
      if (entry.kind != JsonValue::Kind::Object) FailAt(file, entry.line, "a tileset is not an object");
      TiledTileset tileset;
      tileset.firstGid = FirstGid(file, entry.line, Integer(file, entry, "firstgid"));
      if (const JsonValue* source = entry.Member("source")) {
        // A relative source starts from the map's directory, not the working one. The tileset's
        // own name decides its format, so a JSON map may use a .tsx. The readers fill in the file
        // and codes and leave firstGid as set above.
        ReadTilesetFile(file.parent_path() / Text(source), tileset);
      } else {
        ReadTileCodes(file, entry, tileset);
      }
      map.tilesets.push_back(std::move(tileset));
    }
  }
  ReadLayers(file, root, map);
  return map;
}

}  // namespace tileeng::datatool
