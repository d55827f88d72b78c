// SPDX-License-Identifier: GPL-2.0-or-later
// Tiled's XML files: .tmx maps and .tsx tilesets.
#include <string>

#include "platform/text_words.h"
#include "tools/file_bytes.h"
#include "tools/layer_data.h"
#include "tools/text_lines.h"
#include "tools/tiled_map.h"
#include "tools/tool_error.h"
#include "tools/xml_reader.h"

namespace tileeng::datatool {

namespace {

// Reads .tmx maps and .tsx tilesets by parsing the whole XML document and then walking its
// elements. The map's size is checked and stored first, because layers are compared with it and
// their cell count derives from it. Tilesets are gathered in one pass over the root's children,
// layers in a second, recursive one that also enters groups. Codes are still text and flag bits
// still in the tile numbers when the map is returned, as they are from the JSON reader, so judging
// them is left to one place.
long IntegerAttribute(const std::filesystem::path& file, const XmlElement& element, const char* name,
                      std::optional<long> fallback = std::nullopt) {
  const std::string* text = element.Attribute(name);
  if (!text) {
    if (fallback) return *fallback;
    FailAt(file, element.line, "<" + element.name + "> has no attribute '" + name + "'");
  }
  // The whole attribute has to be a number: "16px" is refused, not read as 16. The fallback does
  // not cover a malformed value.
  std::optional<long> value = ParseDecimal(*text);
  if (!value)
    FailAt(file, element.line,
           "<" + element.name + "> attribute '" + name + "' is '" + Printable(*text) + "', not a whole number");
  return *value;
}

// Comparing the root's name catches a tileset handed in as a map, or the reverse, before missing
// attributes would give a less clear message.
XmlElement ReadXmlFile(const std::filesystem::path& file, const char* root) {
  XmlElement document = ParseXml(file, ReadTextFile(file));
  if (document.name != root)
    FailAt(file, document.line, "the root element is <" + document.name + ">, not <" + root + ">");
  return document;
}

// Each <tile> of a tileset element with a property named "code".
void ReadTileCodes(const std::filesystem::path& file, const XmlElement& element, TiledTileset& tileset) {
  // For an embedded tileset this is the map file itself, for an external one the .tsx.
  tileset.file = file;
  for (const XmlElement& tile : element.children) {
    if (tile.name != "tile") continue;
    const long id = IntegerAttribute(file, tile, "id");
    if (id < 0) FailAt(file, tile.line, "a tile id below 0");
    const XmlElement* properties = tile.Child("properties");
    if (!properties) continue;
    for (const XmlElement& property : properties->children) {
      const std::string* name = property.Attribute("name");
      if (property.name != "property" || !name || *name != "code") continue;
      const std::string* value = property.Attribute("value");
      // A value may stand as the element's text instead of in the attribute, the form Tiled uses
      // for strings with line breaks. A repeated "code" overwrites the earlier one.
      tileset.codes[static_cast<uint32_t>(id)] = value ? *value : property.text;
    }
  }
}

void ReadLayer(const std::filesystem::path& file, const XmlElement& layer, TiledMap& map) {
  // An absent width or height takes the map's, so just a stated size can disagree.
  const long columns = IntegerAttribute(file, layer, "width", map.columns);
  const long rows = IntegerAttribute(file, layer, "height", map.rows);
  const std::string* name = layer.Attribute("name");
  if (columns != map.columns || rows != map.rows)
    FailAt(file, layer.line,
           "the layer is " + std::to_string(columns) + " x " + std::to_string(rows) + ", the map " +
               std::to_string(map.columns) + " x " + std::to_string(map.rows));
  const XmlElement* data = layer.Child("data");
  if (!data) FailAt(file, layer.line, "the layer has no <data>");
  // Chunks hold blocks of tiles at positions of their own, so they do not form the one row-by-row
  // list that TiledLayer keeps.
  if (data->Child("chunk")) FailAt(file, data->line, "the layer is stored in chunks, as an infinite map's");
  const size_t count = static_cast<size_t>(map.columns) * static_cast<size_t>(map.rows);
  TiledLayer read{name ? *name : "", {}};
  const std::string* encoding = data->Attribute("encoding");
  if (encoding) {
    const std::string* compression = data->Attribute("compression");
    read.gids = DecodeLayerData(file, data->line, *encoding, compression ? *compression : "", data->text, count);
  } else {
    // The oldest form: one <tile gid="N"/> a cell.
    for (const XmlElement& tile : data->children)
      if (tile.name == "tile") {
        // A <tile> without a gid counts as 0, an empty cell. It has to keep its place in the list,
        // or the cells after it would move up by one.
        const long gid = IntegerAttribute(file, tile, "gid", 0);
        if (gid < 0 || gid > 0xFFFFFFFFL) FailAt(file, tile.line, "a tile number outside 0 to 4294967295");
        read.gids.push_back(static_cast<uint32_t>(gid));
      }
    // Elements of other names were passed over, so this counts tiles alone: a 3 x 2 map needs
    // exactly 6.
    if (read.gids.size() != count)
      FailAt(file, data->line,
             "the layer holds " + std::to_string(read.gids.size()) + " <tile> elements, it has " +
                 std::to_string(count) + " cells");
  }
  map.tileLayers.push_back(std::move(read));
}

// `parent` is the root at first and then each group met, to whatever depth they are nested.
void ReadLayers(const std::filesystem::path& file, const XmlElement& parent, TiledMap& map) {
  for (const XmlElement& element : parent.children) {
    if (element.name == "layer") ReadLayer(file, element, map);
    if (element.name == "group") ReadLayers(file, element, map);
  }
}

}  // namespace

void ReadTsxTileset(const std::filesystem::path& file, TiledTileset& tileset) {
  ReadTileCodes(file, ReadXmlFile(file, "tileset"), tileset);
}

TiledMap ReadTmxMap(const std::filesystem::path& file) {
  const XmlElement root = ReadXmlFile(file, "map");
  TiledMap map;
  const long columns = IntegerAttribute(file, root, "width");
  const long rows = IntegerAttribute(file, root, "height");
  // An absent "infinite" counts as 0, a finite map. The sizes are tested before the casts to int
  // below.
  RequireFiniteMapSize(file, IntegerAttribute(file, root, "infinite", 0) != 0, columns, rows);
  map.columns = static_cast<int>(columns);
  map.rows = static_cast<int>(rows);
  for (const XmlElement& element : root.children) {
    if (element.name != "tileset") continue;
    TiledTileset tileset;
    // The first GID belongs to the map, not to the tileset, so it is read here even when the tiles
    // are described in another file.
    tileset.firstGid = FirstGid(file, element.line, IntegerAttribute(file, element, "firstgid"));
    if (const std::string* source = element.Attribute("source")) {
      ReadTilesetFile(file.parent_path() / *source, tileset);
    } else {
      ReadTileCodes(file, element, tileset);
    }
    map.tilesets.push_back(std::move(tileset));
  }
  ReadLayers(file, root, map);
  return map;
}

}  // namespace tileeng::datatool
