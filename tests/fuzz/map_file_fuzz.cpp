// SPDX-License-Identifier: GPL-2.0-or-later
// The data tool's map-file reader on any file: it accepts exactly the files the game loads
// whose size is 1 to 100 rows and columns, with the cells the game loads from them, and
// refuses every other file with "main1.map: reason". What the tool writes reads back the same.
#include <optional>

#include "core/world_map.h"
#include "fuzz_support.h"
#include "tools/map_file.h"
#include "tools/tool_error.h"

namespace tileeng::fuzz {
namespace {

using datatool::MapArea;

struct GameMapScene {
  GameMapScene() { std::filesystem::create_directories(ScratchDirectory() / "maps"); }
  Hardware hardware;
  WorldMap map;
};

// The map as the game loads it, or nothing when the game stops with an error.
std::optional<WorldMap> GameLoad(GameMapScene& scene, std::span<const uint8_t> bytes) {
  WriteInput(ScratchDirectory() / "maps" / "main1.map", bytes);
  scene.map = WorldMap{};
  Files files(scene.hardware, ScratchDirectory());
  try {
    LoadWorldMap(files, scene.map, "main1.map");
  } catch (const RuntimeError& error) {
    FUZZ_CHECK(IsReaderError(error));
    return std::nullopt;
  }
  return scene.map;
}

// The rows and the columns the file gives, read as the game reads them.
bool SizeFromOneTo100(std::span<const uint8_t> bytes) {
  MemorySource source(bytes);
  try {
    const int rows = ReadIntegerItemFrom(source);
    const int columns = ReadIntegerItemFrom(source);
    return rows >= 1 && rows <= datatool::kMaxMapSide && columns >= 1 && columns <= datatool::kMaxMapSide;
  } catch (const RuntimeError&) {
    return false;
  }
}

}  // namespace
}  // namespace tileeng::fuzz

TILEENG_FUZZ_TARGET(bytes) {
  static GameMapScene scene;

  const std::optional<MapArea> tool = ResultOrRefusal<datatool::ToolError>(
      "main1.map", [&] { return datatool::ParseMapFile("main1.map", bytes); });
  const std::optional<WorldMap> game = GameLoad(scene, bytes);
  FUZZ_CHECK(tool.has_value() == (game.has_value() && SizeFromOneTo100(bytes)));
  if (!tool) return;
  FUZZ_CHECK(SameCells(tool->cells, *game));

  const std::string text = datatool::MapFileText(*tool);
  const MapArea again = datatool::ParseMapFile("again.map",
                                               {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  FUZZ_CHECK(again.rows == tool->rows && again.columns == tool->columns && SameCells(again.cells, tool->cells));
}
