// SPDX-License-Identifier: GPL-2.0-or-later
// The world in and out of the Tiled map editor: the export Tiled opens and draws as the game
// does, the import of every layer format Tiled writes, Tiled's own re-saves coming back byte for
// byte, and every map the game cannot take refused with nothing written.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <map>

#include "core/tile_table.h"
#include "platform/screen_image.h"
#include "support/scenario_support.h"
#include "tool_fixture.h"
#include "tools/asset_files.h"
#include "tools/colour_scale.h"
#include "tools/map_file.h"
#include "tools/xml_reader.h"

namespace tileeng::datatool::testing {
namespace {

namespace fs = std::filesystem;

// The tile numbers of the first CSV layer of a .tmx.
std::vector<uint32_t> CsvGids(const std::string& tmx) {
  // 21 is the length of the opening tag, which has to be spelled exactly like this. Reading then
  // starts at the first character of the data.
  const size_t start = tmx.find("<data encoding=\"csv\">") + 21;
  std::vector<uint32_t> gids;
  std::string number;
  // A number is stored when a character that is not a digit follows it. The loop ends at the '<'
  // of the closing tag, so the last number needs a line end or the like before that tag, as Csv
  // writes.
  for (size_t at = start; tmx[at] != '<'; ++at) {
    if (tmx[at] >= '0' && tmx[at] <= '9') {
      number += tmx[at];
    } else if (!number.empty()) {
      gids.push_back(static_cast<uint32_t>(std::stoul(number)));
      number.clear();
    }
  }
  return gids;
}

// The numbers stand on a line of their own: {1, 2, 3} becomes a line feed, "1,2,3" and another
// line feed.
std::string Csv(const std::vector<uint32_t>& gids) {
  std::string text = "\n";
  for (size_t i = 0; i < gids.size(); ++i) text += std::to_string(gids[i]) + (i + 1 < gids.size() ? "," : "\n");
  return text;
}

// Base64 layers hold each tile number as four bytes, lowest first: 0x01020304 becomes 04 03 02 01,
// and a 40 x 40 layer 6400 bytes.
std::vector<uint8_t> LittleEndian(const std::vector<uint32_t>& gids) {
  std::vector<uint8_t> bytes;
  for (uint32_t gid : gids)
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(gid >> shift));
  return bytes;
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& bytes, bool gzip) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer; without it the stream
  // has the zlib form. EXPECT is used because an ASSERT cannot return from a function that has a
  // result.
  EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, gzip ? 16 + MAX_WBITS : MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // The buffer covers the worst case, so one deflate call with Z_FINISH can take all the input and
  // end the stream. It is cut to the real length afterwards.
  std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32);
  // zlib may declare next_in without const, but deflate only reads through it.
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::string Base64(const std::vector<uint8_t>& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Three bytes make a 24-bit number, cut into four 6-bit digits; bytes past the end count as 0
    // and their digits become '='. The bytes 1, 0, 0, 0 give "AQAA" and then "AA==".
    const uint32_t n = bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                       (i + 2 < bytes.size() ? bytes[i + 2] : 0);
    text += kDigits[n >> 18];
    text += kDigits[(n >> 12) & 63];
    text += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
    text += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
  }
  return text;
}

// The layer tag ends its line and the data starts on the next one. The line numbers expected of
// broken files depend on this layout.
std::string TmxLayer(const std::string& name, int columns, int rows, const std::string& data) {
  return " <layer name=\"" + name + "\" width=\"" + std::to_string(columns) + "\" height=\"" + std::to_string(rows) +
         "\">\n  " + data + "\n </layer>\n";
}

std::string CsvData(const std::vector<uint32_t>& gids) { return "<data encoding=\"csv\">" + Csv(gids) + "</data>"; }

std::string Tmx(int columns, int rows, const std::string& layers,
                const std::string& tileset = " <tileset firstgid=\"1\" source=\"tiles.tsx\"/>\n",
                const std::string& infinite = "0") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" width=\"" +
         std::to_string(columns) + "\" height=\"" + std::to_string(rows) +
         "\" tilewidth=\"16\" tileheight=\"16\" infinite=\"" + infinite + "\">\n" + tileset + layers + "</map>\n";
}

// layerMembers is pasted as raw JSON into the one layer, so a caller can give a plain array,
// packed data with its encoding, or chunks.
std::string JsonMap(int columns, int rows, const std::string& layerMembers, const char* infinite = "false") {
  return "{\"width\": " + std::to_string(columns) + ", \"height\": " + std::to_string(rows) +
         ", \"infinite\": " + infinite +
         ", \"tilewidth\": 16, \"tileheight\": 16,\n"
         " \"tilesets\": [{\"firstgid\": 1, \"source\": \"tiles.tsx\"}],\n"
         " \"layers\": [{\"type\": \"tilelayer\", \"name\": \"world\", \"width\": " +
         std::to_string(columns) + ", \"height\": " + std::to_string(rows) + ", " + layerMembers + "}]}\n";
}

std::string JsonArray(const std::vector<uint32_t>& gids) {
  std::string text = "[";
  for (size_t i = 0; i < gids.size(); ++i) text += (i ? "," : "") + std::to_string(gids[i]);
  return text + "]";
}

// The fixture game exported into tiled(): world.tmx, tiles.tsx, tiles.png.
class Tiled : public BuiltGameTest {
 protected:
  // The base class must build the game before it can be exported. A failed export ends the set-up
  // with a fatal failure, and GoogleTest then does not run the test body.
  void SetUp() override {
    BuiltGameTest::SetUp();
    ToolRun run = RunTool({"tiled-export", game().string(), tiled().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    gids_ = CsvGids(tileeng::testing::ReadFileText(tiled() / "world.tmx"));
    mapBytes_ = ReadAll(mapFile());
    const XmlElement tileset = ParseXml("tiles.tsx", tileeng::testing::ReadFileText(tiled() / "tiles.tsx"));
    for (const XmlElement& tile : tileset.children) {
      // The tileset has children other than tiles, such as its image, and those have no code to
      // collect.
      if (tile.name != "tile") continue;
      for (const XmlElement& property : tile.Child("properties")->children)
        if (*property.Attribute("name") == "code")
          gidOfCode_[std::stoi(*property.Attribute("value"))] = static_cast<uint32_t>(
              std::stoul(*tile.Attribute("id")) + 1);
    }
  }
  fs::path tiled() const { return dir_.path() / "tiled"; }
  fs::path mapFile() const { return game() / "maps" / "main1.map"; }
  // The fixture's gids with (column, row) set to the tile of `code`.
  std::vector<uint32_t> Painted(int column, int row, int16_t code) const {
    // Works on a copy, so gids_ stays the unpainted map. Cells run row by row, 40 to a row: column
    // 37, row 36 is 35 * 40 + 36 = 1436. A code without a tile makes at() throw, where [] on a
    // plain map would quietly add tile number 0.
    std::vector<uint32_t> gids = gids_;
    gids[static_cast<size_t>(row - 1) * 40 + (column - 1)] = gidOfCode_.at(code);
    return gids;
  }
  // The map is written next to the exported tileset, where its relative source is looked up, and
  // imported into the fixture's game. The run comes back unchecked, as many cases expect a
  // refusal.
  ToolRun Import(const std::string& name, const std::string& text) const {
    WriteText(tiled() / name, text);
    return RunTool({"tiled-import", (tiled() / name).string(), game().string()});
  }

  std::vector<uint32_t> gids_;
  // The map file as it was before an import: the tests compare it to show that a refused import
  // wrote nothing, and put it back between cases.
  std::vector<uint8_t> mapBytes_;
  // Tile number for each tile code, which is the tile's id in the tileset plus 1, because the maps
  // here use firstgid 1. Iteration goes in order of code.
  std::map<int, uint32_t> gidOfCode_;
};

TEST_F(Tiled, ExportIsAnOrthogonalCsvMapWithATileForEveryCodeThatHasAnImage) {
  const XmlElement map = ParseXml("world.tmx", tileeng::testing::ReadFileText(tiled() / "world.tmx"));
  for (auto [name, value] : {std::pair{"orientation", "orthogonal"},
                             {"width", "40"},
                             {"height", "40"},
                             {"tilewidth", "16"},
                             {"tileheight", "16"},
                             {"infinite", "0"}})
    EXPECT_EQ(*map.Attribute(name), value) << name;
  int layers = 0;
  // The comparison counts as 0 or 1, so this adds up the layer elements among the map's direct
  // children.
  for (const XmlElement& child : map.children) layers += child.name == "layer";
  EXPECT_EQ(layers, 1);
  EXPECT_EQ(*map.Child("layer")->Attribute("name"), "world");
  EXPECT_EQ(*map.Child("layer")->Child("data")->Attribute("encoding"), "csv");
  EXPECT_EQ(gids_.size(), 40u * 40u);

  // Every code with an image once, walkable where the hero can enter it, drawn with its image.
  const XmlElement tileset = ParseXml("tiles.tsx", tileeng::testing::ReadFileText(tiled() / "tiles.tsx"));
  const PngImage png = *DecodePng(ReadAll(tiled() / "tiles.png"), "tiles.png");
  const int columns = std::stoi(*tileset.Attribute("columns"));
  const std::vector<uint8_t> palette = ReadAll(game() / "zk.pal");
  std::map<int, int> codes;
  for (const XmlElement& tile : tileset.children) {
    if (tile.name != "tile") continue;
    const int id = std::stoi(*tile.Attribute("id"));
    std::map<std::string, std::pair<std::string, std::string>> properties;
    // Collects type and value under the property's name. Tiled leaves the type out for strings, so
    // a missing type reads as "string".
    for (const XmlElement& property : tile.Child("properties")->children)
      properties[*property.Attribute("name")] = {property.Attribute("type") ? *property.Attribute("type") : "string",
                                                 *property.Attribute("value")};
    // A missing property makes [] add an empty pair, which fails this check before std::stoi could
    // throw on an empty value.
    ASSERT_EQ(properties["code"].first, "int");
    const int16_t code = static_cast<int16_t>(std::stoi(properties["code"].second));
    ++codes[code];
    const std::string walkable = CodeCanBeEntered(code) ? "true" : "false";
    EXPECT_EQ(properties["walkable"].first, "bool");
    EXPECT_EQ(properties["walkable"].second, walkable) << code;
    const auto slot = TileSlotForCode(code);
    ASSERT_TRUE(slot) << code;
    const fs::path imageFile = game() / ImagePath(*slot);
    const ImageFile image = ParseImageFile(imageFile, ReadAll(imageFile));
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // The id counts tiles row by row through the sheet. With 8 columns, say, id 34 is column 2
        // of row 4, so its top left pixel is (32, 64).
        const uint8_t index = PixelAt(png, id % columns * 16 + x, id / columns * 16 + y);
        const uint8_t wanted = image.pixels[y * 16 + x];
        // Colours are compared, not indices, so the sheet may number its palette in its own way.
        // Entries of zk.pal start after 7 bytes and take 4 each; the first component is checked
        // and widened to 8 bits, as the PNG holds it.
        ASSERT_EQ(png.palette[3 * index], DacTo8Bit(palette[7 + 4 * wanted])) << code << " at " << x << ", " << y;
      }
  }
  // This must come before the loop over codes below: looking up a code without a tile with [] adds
  // an entry, and codes.size() would then be too large.
  EXPECT_EQ(std::stoi(*tileset.Attribute("tilecount")), static_cast<int>(codes.size()));
  for (int code = -11; code <= 22; ++code)
    EXPECT_EQ(codes[code], TileSlotForCode(static_cast<int16_t>(code)) ? 1 : 0) << code;

  // Imported again: the same map file.
  ToolRun run = RunTool({"tiled-import", (tiled() / "world.tmx").string(), game().string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadAll(mapFile()), mapBytes_);
}

TEST_F(Tiled, EveryLayerFormatAndTilesetPlaceImportsTheSameMap) {
  // The cell right of the start painted as a tree: the import must read every cell.
  const std::vector<uint32_t> gids = Painted(38, 36, -1);
  // The base64 cases pack the same numbers as the CSV and array cases, so one expected map serves
  // them all.
  const std::vector<uint8_t> packed = LittleEndian(gids);
  std::string embedded = " <tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"33\">\n";
  for (auto [code, gid] : gidOfCode_)
    embedded += "  <tile id=\"" + std::to_string(gid - 1) +
                "\"><properties><property name=\"code\" type=\"int\" value=\"" + std::to_string(code) +
                "\"/></properties></tile>\n";
  embedded += " </tileset>\n";
  std::string xmlTiles = "<data>";
  for (uint32_t gid : gids) xmlTiles += "<tile gid=\"" + std::to_string(gid) + "\"/>";
  xmlTiles += "</data>";
  // The same tileset as a JSON file beside the map.
  std::string jsonTileset = "{\"tilecount\": 33, \"tiles\": [";
  // The comma is left out only before tile number 1. The list is valid JSON as long as the lowest
  // code, which the map gives first, has that number.
  for (auto [code, gid] : gidOfCode_)
    jsonTileset += std::string(gid > 1 ? "," : "") + "{\"id\": " + std::to_string(gid - 1) +
                   ", \"properties\": [{\"name\": \"code\", \"type\": \"int\", \"value\": " + std::to_string(code) +
                   "}]}";
  WriteText(tiled() / "tiles.tsj", jsonTileset + "]}");

  struct Case {
    const char* name;
    std::string text;
  };
  // The ending of the name decides how the map is read, XML for .tmx and JSON for .json and .tmj.
  // In layers.tmx only "world" has the painted tree; the layer before it and the one in the group
  // hold the old map, so taking either of them shows as a wrong result.
  const Case cases[] = {
      {"csv.tmx", Tmx(40, 40, TmxLayer("world", 40, 40, CsvData(gids)))},
      {"base64.tmx",
       Tmx(40, 40, TmxLayer("world", 40, 40, "<data encoding=\"base64\">\n   " + Base64(packed) + "\n  </data>"))},
      {"zlib.tmx",
       Tmx(40, 40,
           TmxLayer("world", 40, 40,
                    "<data encoding=\"base64\" compression=\"zlib\">" + Base64(Deflate(packed, false)) + "</data>"))},
      {"gzip.tmx",
       Tmx(40, 40,
           TmxLayer("world", 40, 40,
                    "<data encoding=\"base64\" compression=\"gzip\">" + Base64(Deflate(packed, true)) + "</data>"))},
      {"tiles.tmx", Tmx(40, 40, TmxLayer("world", 40, 40, xmlTiles))},
      {"embedded.tmx", Tmx(40, 40, TmxLayer("world", 40, 40, CsvData(gids)), embedded)},
      {"json-tileset.tmx",
       Tmx(40, 40, TmxLayer("world", 40, 40, CsvData(gids)), " <tileset firstgid=\"1\" source=\"tiles.tsj\"/>\n")},
      {"layers.tmx", Tmx(40, 40,
                         TmxLayer("ground", 40, 40, CsvData(gids_)) + TmxLayer("world", 40, 40, CsvData(gids)) +
                             "<group name=\"g\">" + TmxLayer("more", 40, 40, CsvData(gids_)) + "</group>")},
      {"array.json", JsonMap(40, 40, "\"data\": " + JsonArray(gids))},
      {"zlib.tmj", JsonMap(40, 40,
                           "\"encoding\": \"base64\", \"compression\": \"zlib\", \"data\": \"" +
                               Base64(Deflate(packed, false)) + "\"")},
      {"gzip.json", JsonMap(40, 40,
                            "\"encoding\": \"base64\", \"compression\": \"gzip\", \"data\": \"" +
                                Base64(Deflate(packed, true)) + "\"")},
  };
  // The expected file is made without Tiled data: the original map is parsed, the same cell is set
  // and the text written out again.
  MapArea painted = ParseMapFile(mapFile(), mapBytes_);
  painted.cells.SetTileCode(38, 36, -1);
  const std::string wanted = MapFileText(painted);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the unpainted map back before each case. Otherwise the result of the case before would
    // still be there, and an import that wrote nothing would pass.
    WriteBytes(mapFile(), mapBytes_);
    ToolRun run = Import(c.name, c.text);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tileeng::testing::ReadFileText(mapFile()), wanted);
  }
}

TEST_F(Tiled, WhatTheGameCannotTakeIsRefusedAndNothingIsWritten) {
  // Cell i of a 40-column layer is column i % 40 + 1, row i / 40 + 1. So entry 5 is column 6, row
  // 1, entry 41 is column 2, row 2, and entry 2 is column 3, row 1, as the messages say.
  std::vector<uint32_t> flipped = gids_, rotated = gids_, empty = gids_;
  flipped[5] |= 0x80000000u;   // flipped horizontally
  rotated[41] |= 0x20000000u;  // flipped diagonally: a rotation
  empty[2] = 0;
  // The tileset declares two tiles but gives a code to id 0 only, so tile number 2, which is id 1,
  // has none.
  const std::string oneTile =
      " <tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"2\">\n"
      "  <tile id=\"0\"><properties><property name=\"code\" type=\"int\" value=\"1\"/></properties></tile>\n"
      " </tileset>\n";
  std::string badCode = oneTile;
  // Replacing zero characters inserts the text before the closing tag. Tile 1 then has a code, but
  // one that is not a number.
  badCode.replace(badCode.find(" </tileset>"), 0,
                  "  <tile id=\"1\"><properties><property name=\"code\" value=\"sea\"/></properties></tile>\n");
  std::vector<uint32_t> uncoded(40 * 40, 1);
  // Entry 40 * 5 + 7 is column 8, row 6, the only cell with tile number 2. The messages call it
  // tile 1 because they give the id in the tileset, one less than the number with firstgid 1.
  uncoded[40 * 5 + 7] = 2;
  const std::string world = TmxLayer("world", 40, 40, CsvData(gids_));
  struct Case {
    const char* name;
    std::string text;
    std::string reason;
  };
  const Case cases[] = {
      {"wide.tmx", Tmx(101, 40, world), "a map of 101 columns and 40 rows: the world has 1 to 100 of each"},
      {"tall.json", JsonMap(40, 101, "\"data\": []"),
       "a map of 40 columns and 101 rows: the world has 1 to 100 of each"},
      {"uncoded.tmx", Tmx(40, 40, TmxLayer("world", 40, 40, CsvData(uncoded)), oneTile),
       "column 8, row 6: tile 1 of " + (tiled() / "uncoded.tmx").string() +
           " has no property \"code\": each tile needs its tile code as the int property \"code\""},
      {"badcode.tmx", Tmx(40, 40, TmxLayer("world", 40, 40, CsvData(uncoded)), badCode),
       "column 8, row 6: tile 1 of " + (tiled() / "badcode.tmx").string() +
           " has the code 'sea', not a whole number -32768 to 32767"},
      {"nolayer.tmx", Tmx(40, 40, ""), "the map has no tile layer"},
      {"flipped.tmx", Tmx(40, 40, TmxLayer("world", 40, 40, CsvData(flipped))),
       "column 6, row 1: a flipped or rotated tile: the game draws every tile as it is"},
      {"rotated.json", JsonMap(40, 40, "\"data\": " + JsonArray(rotated)),
       "column 2, row 2: a flipped or rotated tile: the game draws every tile as it is"},
      {"empty.tmx", Tmx(40, 40, TmxLayer("world", 40, 40, CsvData(empty))),
       "column 3, row 1: an empty cell: every cell of the world needs a tile"},
      {"layers.tmx", Tmx(40, 40, TmxLayer("ground", 40, 40, CsvData(gids_)) + TmxLayer("top", 40, 40, CsvData(gids_))),
       "2 tile layers and none named \"world\": name the layer that holds the world map \"world\""},
      {"infinite.tmx",
       Tmx(40, 40,
           " <layer name=\"world\" width=\"40\" height=\"40\"><data encoding=\"csv\"><chunk x=\"0\" y=\"0\" "
           "width=\"16\" height=\"16\">1</chunk></data></layer>\n",
           " <tileset firstgid=\"1\" source=\"tiles.tsx\"/>\n", "1"),
       "an infinite map: the world has a fixed size (untick Infinite in the map's properties)"},
      {"infinite.json", JsonMap(40, 40, "\"chunks\": []", "true"),
       "an infinite map: the world has a fixed size (untick Infinite in the map's properties)"},
      {"start.tmx", Tmx(40, 40, TmxLayer("world", 40, 40, CsvData(Painted(37, 36, 0)))),
       "the start cell (column 37, row 36) holds code 0, which the hero cannot enter"},
      {"small.tmx", Tmx(30, 30, TmxLayer("world", 30, 30, CsvData(std::vector<uint32_t>(900, gidOfCode_.at(1))))),
       "the start cell (column 37, row 36) lies outside the 30 x 30 map"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToolRun run = Import(c.name, c.text);
    EXPECT_EQ(run.status, 1);
    // The whole error output is compared, so a case must give exactly one message, starting with
    // the path of the imported map.
    EXPECT_EQ(run.err, (tiled() / c.name).string() + ": " + c.reason + "\n");
    EXPECT_EQ(ReadAll(mapFile()), mapBytes_);
  }
}

TEST_F(Tiled, BrokenFilesNameTheirLine) {
  struct Case {
    const char* name;
    std::string text;
    std::string message;  // after the file's name
  };
  const Case cases[] = {
      {"unclosed.tmx", "<map width=\"40\" height=\"40\">\n<layer>\n</map>\n", ":3: </map> closes <layer>"},
      {"entity.tmx", "<map\n width=\"4&bogus;\"/>", ":2: unknown entity '&bogus;'"},
      {"short.tmx", Tmx(40, 40, TmxLayer("world", 40, 40, CsvData({1, 2, 3}))),
       ":5: the layer's CSV data holds 3 tile numbers, the layer has 1600"},
      {"zstd.tmx", Tmx(40, 40, TmxLayer("world", 40, 40, "<data encoding=\"base64\" compression=\"zstd\">AAAA</data>")),
       ":5: zstd-compressed layer data: the tool reads CSV, base64, base64 with zlib or with gzip"},
      {"damaged.tmx",
       Tmx(40, 40, TmxLayer("world", 40, 40, "<data encoding=\"base64\" compression=\"zlib\">AAAAAAAA</data>")),
       ":5: the layer's zlib data is damaged or cut short"},
      {"comma.json", "{\"width\": 40,\n \"height\": 40,,}", ":2: a member name in quotes expected"},
      {"notes.txt", "", ": not a Tiled map: the name ends in .tmx, .json or .tmj"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToolRun run = Import(c.name, c.text);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, (tiled() / c.name).string() + c.message + "\n");
    EXPECT_EQ(ReadAll(mapFile()), mapBytes_);
  }
}

TEST_F(Tiled, ATilePaintedInTheMapChangesWhereTheHeroCanWalk) {
  // The hero starts on (37, 36) facing left; a step left enters (36, 36) unless it is water.
  const std::string script = "key Left\nwait 100\nstate\n";
  auto before = tileeng::testing::RunScript(game(), dir_.path() / "s.txt", script);
  ASSERT_EQ(before.status, 0) << before.err;
  // Compared with the second run below, the first number is one lower: 26 after a step left, 27
  // for the hero still on the start cell.
  EXPECT_EQ(before.out, tileeng::testing::ExpectedState(26, 30, 4, 2));

  // Only the cell beside the start gets code 0, which the hero cannot enter. The start cell itself
  // keeps its tile, as the import refuses a map whose start is blocked.
  ToolRun run = Import("painted.tmx", Tmx(40, 40, TmxLayer("world", 40, 40, CsvData(Painted(36, 36, 0)))));
  ASSERT_EQ(run.status, 0) << run.err;
  auto after = tileeng::testing::RunScript(game(), dir_.path() / "s.txt", script);
  ASSERT_EQ(after.status, 0) << after.err;
  EXPECT_EQ(after.out, tileeng::testing::ExpectedState(27, 30, 4, 2));
}

TEST_F(Tiled, BuildTakesWorldTmxInPlaceOfMapTxt) {
  const fs::path source = dir_.path() / "src";
  // The export brings tiles.tsx into the source folder, where the world.tmx written next looks for
  // it. That write replaces the exported map.
  ToolRun run = RunTool({"tiled-export", game().string(), source.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  WriteText(source / "world.tmx", Tmx(40, 40, TmxLayer("world", 40, 40, CsvData(Painted(10, 10, -1)))));
  run = RunTool({"build", source.string(), game().string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find((source / "world.tmx").string() + ": used in place of " + (source / "map.txt").string()),
            std::string::npos)
      << run.out;
  EXPECT_EQ(ParseMapFile(mapFile(), ReadAll(mapFile())).cells.TileCode(10, 10), -1);

  // Held to the map rules as map.txt is: a tree on the coast does not join the water.
  const std::vector<uint8_t> built = ReadAll(mapFile());
  // Starts again from the unpainted map, so the tree at column 10 is gone and the one at column 2,
  // row 10 is the only change.
  WriteText(source / "world.tmx", Tmx(40, 40, TmxLayer("world", 40, 40, CsvData(Painted(2, 10, -1)))));
  run = RunTool({"build", source.string(), game().string()});
  EXPECT_EQ(run.status, 1);
  // The output has to begin with this message; further lines may follow it. The map's path and
  // cell come first, as in the import messages.
  EXPECT_EQ(
      run.err.rfind(
          (source / "world.tmx").string() + ": column 2, row 10: code -1 (tree1) shows land along its top edge", 0),
      0u)
      << run.err;
  // The refused build must leave the map of the build before, with its tree at column 10, row 10.
  EXPECT_EQ(ReadAll(mapFile()), built);
}

// Tiled's own programs, when installed: its renderer and its re-saves.
class TiledPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    // The shell returns 0 only if both programs are found. A skip in the set-up also skips the
    // test body, so machines without Tiled report these tests as skipped, not failed.
    if (std::system("command -v tiled >/dev/null && command -v tmxrasterizer >/dev/null") != 0)
      GTEST_SKIP() << "Tiled (Debian package tiled) is not installed";
    if (!fs::exists(defaultGame() / "zk.pal")) GTEST_SKIP() << "no game directory built at " << defaultGame();
    ToolRun run = RunTool({"tiled-export", defaultGame().string(), tiled().string()});
    ASSERT_EQ(run.status, 0) << run.err;
  }
  static fs::path defaultGame() { return fs::path(TILEENG_BINARY_DIR) / "game"; }
  fs::path tiled() const { return dir_.path() / "tiled"; }
  // Runs a Tiled program offscreen, with its settings in the test's folder.
  int RunTiled(const std::string& command) const {
    // With home and configuration inside the test folder, Tiled neither reads nor changes the
    // user's settings. The paths stand in single quotes, so they may not contain one. Output is
    // thrown away, and only the exit status tells of a failure.
    const std::string home = dir_.path().string();
    return std::system(("cd '" + tiled().string() + "' && HOME='" + home + "' XDG_CONFIG_HOME='" + home +
                        "/config' XDG_RUNTIME_DIR='" + home + "' QT_QPA_PLATFORM=offscreen " + command +
                        " >/dev/null 2>&1")
                           .c_str());
  }
  TempDir dir_;
};

TEST_F(TiledPrograms, TmxRasterizerDrawsTheWorldAsRenderDoes) {
  ASSERT_EQ(RunTiled("tmxrasterizer world.tmx tiled.png"), 0);
  ToolRun run = RunTool({"render", defaultGame().string(), (dir_.path() / "render.png").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const PngImage drawn = *DecodePng(ReadAll(tiled() / "tiled.png"), "tiled.png");
  const PngImage render = *DecodePng(ReadAll(dir_.path() / "render.png"), "render.png");
  // Both sizes must agree before the loop, because one offset, taken from the width of render's
  // picture, indexes both images.
  ASSERT_EQ(drawn.width, render.width);
  ASSERT_EQ(drawn.height, render.height);
  // The rasterizer's picture has three bytes a pixel, while render's has one index that goes
  // through its palette, so the loop reads them differently.
  ASSERT_FALSE(drawn.indexed);
  int differing = 0;
  for (int y = 0; y < render.height; ++y) {
    for (int x = 0; x < render.width; ++x) {
      const int column = x / 16 + 1, row = y / 16 + 1;
      // render draws the hero over the start cell, one pixel into the row above.
      if (column == 37 && (row == 36 || row == 35)) continue;
      const size_t at = static_cast<size_t>(y) * render.width + x;
      const uint8_t index = render.pixels[at];
      for (int c = 0; c < 3; ++c)
        if (drawn.pixels[3 * at + c] != render.palette[3 * index + c] && differing++ < 5)
          ADD_FAILURE() << "column " << column << ", row " << row << ": pixel " << x % 16 << ", " << y % 16
                        << " differs";
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(TiledPrograms, TiledsOwnResavesImportToTheSameMapFile) {
  const std::vector<uint8_t> original = ReadAll(defaultGame() / "maps" / "main1.map");
  // The import overwrites main1.map, so it works on a copy and the game in the build directory
  // stays as it was built.
  fs::copy(defaultGame(), dir_.path() / "game", fs::copy_options::recursive);
  // The export with its layer compressed: Tiled keeps a layer's format when it saves.
  std::string tmx = tileeng::testing::ReadFileText(tiled() / "world.tmx");
  // 7 is the length of the closing tag, so the range from start to end covers the whole data
  // element, both tags included.
  const size_t start = tmx.find("<data encoding=\"csv\">"), end = tmx.find("</data>") + 7;
  const std::vector<uint8_t> packed = LittleEndian(CsvGids(tmx));
  // The replacement is made in a copy of the text for each format, so start and end still fit the
  // unchanged CSV map the second time. Both files must exist before the commands below read them.
  for (bool gzip : {false, true})
    WriteText(
        tiled() / (gzip ? "gzip.tmx" : "zlib.tmx"),
        std::string(tmx).replace(start, end - start,
                                 std::string("<data encoding=\"base64\" compression=\"") + (gzip ? "gzip" : "zlib") +
                                     "\">" + Base64(Deflate(packed, gzip)) + "</data>"));
  for (const std::string command :
       {"tiled --export-map tmx world.tmx resaved.tmx", "tiled --export-map json world.tmx resaved.json",
        "tiled --export-map json --embed-tilesets world.tmx embedded.json",
        "tiled --export-map json zlib.tmx zlib.json", "tiled --export-map tmx zlib.tmx zlib-resaved.tmx",
        "tiled --export-map json gzip.tmx gzip.json"}) {
    SCOPED_TRACE(command);
    ASSERT_EQ(RunTiled(command), 0);
    // The output file is the last word of each command, so the name to import is what follows the
    // last blank.
    const std::string saved = command.substr(command.rfind(' ') + 1);
    // Empties the map first, so the original bytes can come back only through this import and not
    // from the copy or the round before.
    WriteBytes(dir_.path() / "game" / "maps" / "main1.map", {});
    ToolRun run = RunTool({"tiled-import", (tiled() / saved).string(), (dir_.path() / "game").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadAll(dir_.path() / "game" / "maps" / "main1.map"), original);
  }
  // Shows that Tiled kept the compression when it saved, so the import of zlib.json really went
  // through compressed JSON data.
  EXPECT_NE(tileeng::testing::ReadFileText(tiled() / "zlib.json").find("\"compression\":\"zlib\""), std::string::npos);
}

}  // namespace
}  // namespace tileeng::datatool::testing
