// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/tiled_export.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "core/tile_table.h"
#include "tools/file_bytes.h"
#include "tools/game_files.h"
#include "tools/map_rules.h"
#include "tools/png_assets.h"
#include "tools/tool_error.h"
#include "tools/world_render.h"

namespace tileeng::datatool {

namespace {

// 33 tiles (the codes -11 to 22 with an image) in 3 rows of 11.
constexpr int kTilesetColumns = 11;

// The codes that have an image, lowest first: tile id i of the tileset is the code codes[i].
std::vector<int16_t> TiledCodes() {
  std::vector<int16_t> codes;
  // Index 0 is kFirstCode and the codes follow without a break; one without an image is passed
  // over, so tile ids have no gaps. TilesetImage, TilesetText and MapText all take this one list,
  // which keeps their tile ids in agreement.
  for (int index = 0; index < static_cast<int>(tile_slots::kByCode.size()); ++index) {
    const auto code = static_cast<int16_t>(tile_slots::kFirstCode + index);
    if (TileSlotForCode(code)) codes.push_back(code);
  }
  return codes;
}

// Places the images left to right, then top to bottom, in list order: the order in which Tiled
// numbers the tiles of a single-image tileset.
PngImage TilesetImage(const WorldAssets& assets, const std::vector<int16_t>& codes) {
  // Rounds up: 33 codes give (33 + 10) / 11 = 3 rows and 34 would give 4, with places left over
  // staying at palette index 0.
  const int rows = (static_cast<int>(codes.size()) + kTilesetColumns - 1) / kTilesetColumns;
  const int width = kTilesetColumns * kTileSize;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * rows * kTileSize, 0);
  for (size_t id = 0; id < codes.size(); ++id) {
    // The slot can be dereferenced unchecked because TiledCodes kept just the codes that have one.
    const TilePixels& image = assets.images[*TileSlotForCode(codes[id])];
    // Id 13 lands in column 13 % 11 = 2 and row 13 / 11 = 1, so it starts two tile widths from the
    // left and one tile height from the top.
    const int left = static_cast<int>(id) % kTilesetColumns * kTileSize;
    const int top = static_cast<int>(id) / kTilesetColumns * kTileSize;
    for (int y = 0; y < kTileSize; ++y)
      for (int x = 0; x < kTileSize; ++x)
        pixels[static_cast<size_t>(top + y) * width + left + x] = image[y * kTileSize + x];
  }
  return IndexedPng(width, rows * kTileSize, pixels, assets.palette);
}

// The import reads back the property "code" alone; "image" and "walkable" inform whoever edits the
// map.
std::string TilesetText(const std::vector<int16_t>& codes, const PngImage& image) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  text += "<tileset version=\"1.8\" name=\"tiles\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"" +
          std::to_string(codes.size()) + "\" columns=\"" + std::to_string(kTilesetColumns) + "\">\n";
  text += " <image source=\"" + std::string(kTiledTilesetImageName) + "\" width=\"" + std::to_string(image.width) +
          "\" height=\"" + std::to_string(image.height) + "\"/>\n";
  for (size_t id = 0; id < codes.size(); ++id) {
    text += " <tile id=\"" + std::to_string(id) + "\">\n  <properties>\n";
    text += "   <property name=\"code\" type=\"int\" value=\"" + std::to_string(codes[id]) + "\"/>\n";
    text += "   <property name=\"image\" value=\"" + ImageBaseName(*TileSlotForCode(codes[id])) + "\"/>\n";
    text += std::string("   <property name=\"walkable\" type=\"bool\" value=\"") +
            (CodeCanBeEntered(codes[id]) ? "true" : "false") + "\"/>\n";
    text += "  </properties>\n </tile>\n";
  }
  return text + "</tileset>\n";
}

// CSV as Tiled writes it: a row a line, each but the last ending in a comma.
std::string MapText(const MapArea& map, const std::vector<int16_t>& codes, const std::filesystem::path& mapFile) {
  const std::string size = "width=\"" + std::to_string(map.columns) + "\" height=\"" + std::to_string(map.rows) + "\"";
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  text += "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" " + size +
          " tilewidth=\"16\" tileheight=\"16\" infinite=\"0\" nextlayerid=\"2\" nextobjectid=\"1\">\n";
  text += " <tileset firstgid=\"1\" source=\"" + std::string(kTiledTilesetName) + "\"/>\n";
  text += " <layer id=\"1\" name=\"world\" " + size + ">\n  <data encoding=\"csv\">\n";
  for (int row = 1; row <= map.rows; ++row) {
    for (int column = 1; column <= map.columns; ++column) {
      const int16_t code = map.cells.TileCode(column, row);
      // The position in the list is the tile id; a code that is not in the list gives
      // codes.size(), which is no valid id.
      const auto id = std::find(codes.begin(), codes.end(), code) - codes.begin();
      if (static_cast<size_t>(id) == codes.size())
        FailIn(mapFile, CellName(column, row) + " holds code " + std::to_string(code) +
                            ", which has no image and so no tile in Tiled");
      // The tileset's firstgid is 1, as 0 stands for an empty cell, so id 0 is written as 1.
      text += std::to_string(id + 1);
      // A row's last cell keeps its comma unless it ends the map: a 2 x 2 map reads "1,2," and
      // then "3,4".
      if (column < map.columns || row < map.rows) text += ',';
    }
    text += '\n';
  }
  return text + "</data>\n </layer>\n</map>\n";
}

}  // namespace

void ExportTiledWorld(const std::filesystem::path& gameDirectory, const std::filesystem::path& outDirectory) {
  // The image and both texts are complete before the disk is touched, so a cell without an image
  // is refused with no file or directory created.
  const WorldAssets assets = LoadWorldAssets(gameDirectory);
  const std::vector<int16_t> codes = TiledCodes();
  const PngImage image = TilesetImage(assets, codes);
  const std::string tileset = TilesetText(codes, image);
  const std::string map = MapText(assets.map, codes, gameDirectory / kMapFile);
  std::error_code ec;
  std::filesystem::create_directories(outDirectory, ec);
  if (ec || !std::filesystem::is_directory(outDirectory, ec))
    FailIn(outDirectory, "cannot create the directory (" + ec.message() + ")");
  WritePngFile(outDirectory / kTiledTilesetImageName, image);
  WriteFileReplacing(outDirectory / kTiledTilesetName, tileset);
  // Written last, once the tileset and the image it leads to are in place.
  WriteFileReplacing(outDirectory / kTiledMapName, map);
}

}  // namespace tileeng::datatool
