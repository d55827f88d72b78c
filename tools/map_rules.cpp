// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/map_rules.h"

#include <map>

#include "core/tile_table.h"
#include "tools/coast_joins.h"

namespace tileeng::datatool {

namespace {

// Checks a map and gathers what it finds instead of stopping at the first problem. FindMapProblems
// walks the filled area once and folds repeated breaches into FirstCell records, the first place
// and a count, then looks at the start cell and adds the coast misfits. Only the misfits set a
// column, which makes CellProblemText put the cell's name in front; the other problems name their
// cell within the reason. An empty list means that no rule was broken.
struct FirstCell {
  int column = 0;
  int row = 0;
  int count = 0;
};

}  // namespace

std::string CellName(int column, int row) {
  return "column " + std::to_string(column) + ", row " + std::to_string(row);
}

std::string CellProblemText(const MapProblem& problem) {
  return (problem.column > 0 ? CellName(problem.column, problem.row) + ": " : "") + problem.reason;
}

std::vector<MapProblem> FindMapProblems(const MapArea& map) {
  std::vector<MapProblem> problems;
  std::map<int16_t, FirstCell> withoutImage;
  FirstCell outOfReach;
  for (int row = 1; row <= map.rows; ++row) {
    for (int column = 1; column <= map.columns; ++column) {
      const int16_t code = map.cells.TileCode(column, row);
      if (!TileSlotForCode(code)) {
        // The lookup makes a zero record for a code seen for the first time, so a count of 0 marks
        // its first cell. A code without image at column 3, row 1 and again at column 5, row 2
        // ends as {3, 1, 2}.
        FirstCell& first = withoutImage[code];
        if (first.count++ == 0) first = {column, row, 1};
      }
      if (CodeCanBeEntered(code) && (column > kLastReachableColumn || row > kLastReachableRow)) {
        if (outOfReach.count++ == 0) outOfReach = {column, row, 1};
      }
    }
  }
  // The map is ordered by code, so these problems come out by rising code, not by row.
  for (const auto& [code, first] : withoutImage)
    problems.push_back({first.row, "tile code " + std::to_string(code) + " has no image (" +
                                       std::to_string(first.count) + " cell(s), the first at " +
                                       CellName(first.column, first.row) + ")"});
  if (outOfReach.count > 0)
    problems.push_back({outOfReach.row, "enterable cell at " + CellName(outOfReach.column, outOfReach.row) +
                                            " lies outside columns 1 to 91 and rows 1 to 95, where the view "
                                            "could leave the grid (" +
                                            std::to_string(outOfReach.count) + " such cell(s))"});
  // On a map too small to hold the start cell this reads 0 from outside the filled area, and the
  // next check then reports the size without using it.
  const int16_t start = map.cells.TileCode(kStartColumn, kStartRow);
  if (kStartColumn > map.columns || kStartRow > map.rows)
    problems.push_back({0, "the start cell (" + CellName(kStartColumn, kStartRow) + ") lies outside the " +
                               std::to_string(map.rows) + " x " + std::to_string(map.columns) + " map"});
  else if (!CodeCanBeEntered(start))
    problems.push_back({kStartRow, "the start cell (" + CellName(kStartColumn, kStartRow) + ") holds code " +
                                       std::to_string(start) + ", which cannot be entered"});
  for (const CoastMisfit& misfit : FindCoastMisfits(map))
    problems.push_back({misfit.row, misfit.reason, misfit.column});
  return problems;
}

}  // namespace tileeng::datatool
