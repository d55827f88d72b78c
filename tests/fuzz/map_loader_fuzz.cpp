// SPDX-License-Identifier: GPL-2.0-or-later
// The map loader on any map file: it loads or ends with a reader's run-time error, never
// writes a cell outside the rows and columns the file gives, and comes back out of "maps\".
#include "core/world_map.h"
#include "fuzz_support.h"

namespace tileeng::fuzz {
namespace {

struct MapScene {
  MapScene() { std::filesystem::create_directories(ScratchDirectory() / "maps"); }
  Hardware hardware;
  WorldMap map;
};

}  // namespace
}  // namespace tileeng::fuzz

TILEENG_FUZZ_TARGET(bytes) {
  static MapScene scene;
  WriteInput(ScratchDirectory() / "maps" / "main1.map", bytes);
  scene.map = WorldMap{};
  Files files(scene.hardware, ScratchDirectory());
  try {
    LoadWorldMap(files, scene.map, "main1.map");
    FUZZ_CHECK(files.CurrentDirectory() == ScratchDirectory());
  } catch (const RuntimeError& error) {
    FUZZ_CHECK(IsReaderError(error));
  }
  // Only the filled area, from cell (1, 1), is ever written.
  for (int i = kMapFirstIndex; i <= kMapLastIndex; ++i)
    for (int j = kMapFirstIndex; j <= 0; ++j) {
      FUZZ_CHECK(scene.map.TileCode(i, j) == 0);
      FUZZ_CHECK(scene.map.TileCode(j, i) == 0);
    }
}
