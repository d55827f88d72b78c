// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/world_map.h"

#include "assets/game_layout.h"

namespace tileeng {

namespace {
constexpr int kMapChannel = 2;
}

void LoadWorldMap(Files& files, WorldMap& map, std::string_view name) {
  files.ChangeDirectory(layout::kMapDirectory);
  files.OpenFile(name, kMapChannel, FileMode::Input);
  const int rows = files.ReadIntegerItem(kMapChannel);
  const int columns = files.ReadIntegerItem(kMapChannel);
  // A file wider or taller than 100 is read to its end all the same; the codes that fall
  // outside the grid are dropped.
  for (int row = 1; row <= rows; ++row)
    for (int column = 1; column <= columns; ++column) map.SetTileCode(column, row, files.ReadIntegerItem(kMapChannel));
  files.CloseFile(kMapChannel);
  files.ChangeDirectory("..");
}

}  // namespace tileeng
