// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A world map as the data tool handles it: the filled area's size and the grid of codes.
#include "core/world_map.h"

namespace tileeng::datatool {

inline constexpr int kMaxMapSide = 100;

struct MapArea {
  int rows = 0;
  int columns = 0;
  WorldMap cells;  // columns 1 to `columns` of rows 1 to `rows` filled, every other cell 0
};

}  // namespace tileeng::datatool
