// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The grid of tile codes, columns and rows -11 to 100, addressed (column, row).
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/files.h"

namespace tileeng {

inline constexpr int kMapFirstIndex = -11;
inline constexpr int kMapLastIndex = 100;
inline constexpr int kMapSide = kMapLastIndex - kMapFirstIndex + 1;  // 112

struct MapCell {
  int16_t tileCode = 0;
};

class WorldMap {
 public:
  static bool Contains(int column, int row) {
    return column >= kMapFirstIndex && column <= kMapLastIndex && row >= kMapFirstIndex && row <= kMapLastIndex;
  }
  // A cell outside the grid reads as code 0, water that blocks: a view or step that reaches
  // past the grid (a loaded position far out, a map enterable up to its edge) stays safe.
  int16_t TileCode(int column, int row) const {
    return Contains(column, row) ? cells_[Index(column, row)].tileCode : int16_t{0};
  }
  // The cells of `column` from `row` on, `count` of them in row order, when all lie in the grid
  // (it is kept column by column); null otherwise. The view reads 240 cells a frame.
  const MapCell* Column(int column, int row, int count) const {
    return Contains(column, row) && Contains(column, row + count - 1) ? &cells_[Index(column, row)] : nullptr;
  }
  // Writes outside the grid are dropped.
  void SetTileCode(int column, int row, int16_t code) {
    if (Contains(column, row)) cells_[Index(column, row)].tileCode = code;
  }

 private:
  static size_t Index(int column, int row) {
    return static_cast<size_t>(column - kMapFirstIndex) * kMapSide + static_cast<size_t>(row - kMapFirstIndex);
  }
  std::array<MapCell, kMapSide * kMapSide> cells_{};
};

// Reads the map file `name` in "maps\" on channel 2: rows, columns, then the codes row by row
// into cells (1, 1) onwards.
void LoadWorldMap(Files& files, WorldMap& map, std::string_view name);

}  // namespace tileeng
