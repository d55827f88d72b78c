// SPDX-License-Identifier: GPL-2.0-or-later
// The Tiled map readers on any file, read as a .tmx and as a JSON map: a world of 1 to 100
// columns and rows whose start cell the hero can enter, with every cell outside it 0, or a
// refusal that names the file. The file's first byte chooses whether the tileset beside it
// holds every code of the game's tiles, so that the maps' own faults are reached too. A refusal
// may name the tileset file that the map points to instead of the map.
#include "fuzz_support.h"
#include "tools/map_area.h"
#include "tools/tiled_map.h"
#include "tools/tool_error.h"

namespace tileeng::fuzz {
namespace {

namespace fs = std::filesystem;

// An external tileset of codes 1 to 33, as an export writes it.
constexpr std::string_view kTileset =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<tileset version=\"1.10\" name=\"tiles\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"33\" columns=\"11\">\n"
    " <image source=\"tiles.png\" width=\"176\" height=\"48\"/>\n";

void WriteTileset(const fs::path& file) {
  std::string text(kTileset);
  for (int id = 0; id < 33; ++id)
    text += " <tile id=\"" + std::to_string(id) + "\"><properties><property name=\"code\" type=\"int\" value=\"" +
            std::to_string(id + 1) + "\"/></properties></tile>\n";
  text += "</tileset>\n";
  WriteInput(file, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

// A refusal names the map or the tileset file it points to: in the scratch folder, or where an
// absolute path in the map says.
std::optional<datatool::MapArea> ReadWorld(const fs::path& file) {
  try {
    return datatool::ReadTiledWorld(file);
  } catch (const datatool::ToolError& error) {
    const std::string_view message = error.what();
    FUZZ_CHECK(message.starts_with(ScratchDirectory().string() + "/") || message.starts_with("/"));
    return std::nullopt;
  }
}

void CheckWorld(const fs::path& file) {
  const std::optional<datatool::MapArea> world = ReadWorld(file);
  if (!world) return;
  FUZZ_CHECK(world->columns >= 1 && world->columns <= 100 && world->rows >= 1 && world->rows <= 100);
  FUZZ_CHECK(world->cells.TileCode(37, 36) > 0);
  for (int column = kMapFirstIndex; column <= kMapLastIndex; ++column)
    for (int row = kMapFirstIndex; row <= kMapLastIndex; ++row) {
      const bool inside = column >= 1 && column <= world->columns && row >= 1 && row <= world->rows;
      if (!inside) FUZZ_CHECK(world->cells.TileCode(column, row) == 0);
    }
}

}  // namespace
}  // namespace tileeng::fuzz

TILEENG_FUZZ_TARGET(bytes) {
  if (bytes.empty()) return;
  const fs::path tileset = ScratchDirectory() / "tiles.tsx";
  if (bytes[0] & 1) {
    WriteTileset(tileset);
  } else {
    std::error_code ignored;
    fs::remove(tileset, ignored);
  }
  const std::span<const uint8_t> map = bytes.subspan(1);
  for (const char* name : {"world.tmx", "world.tmj"}) {
    const fs::path file = ScratchDirectory() / name;
    WriteInput(file, map);
    CheckWorld(file);
  }
}
