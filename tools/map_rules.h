// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What makes a world map playable: every code has an image, the hero starts on a cell it can
// enter, no enterable cell lets the view reach past the grid, and the coast joins without a
// seam.
#include <string>
#include <vector>

#include "tools/map_area.h"

namespace tileeng::datatool {

// A new game puts the hero on this cell.
inline constexpr int kStartColumn = 37;
inline constexpr int kStartRow = 36;
// The view reads from 10 columns left to 9 right of the hero's cell and from 6 rows above to 5
// below: while the hero stands within these bounds, all it reads lies in the grid (index 100).
inline constexpr int kLastReachableColumn = 91;
inline constexpr int kLastReachableRow = 95;

struct MapProblem {
  int row = 0;  // the row the problem was found on; 0 for the whole map
  std::string reason;
  int column = 0;  // the cell's column when the problem is one cell's; else 0
};

std::vector<MapProblem> FindMapProblems(const MapArea& map);

// "column C, row R"
std::string CellName(int column, int row);
// "column C, row R: reason" for one cell's problem, else the reason.
std::string CellProblemText(const MapProblem& problem);

}  // namespace tileeng::datatool
