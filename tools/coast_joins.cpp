// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/coast_joins.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/tile_table.h"
#include "tools/game_files.h"

namespace tileeng::datatool {

namespace {

// What a tile shows along one edge, read left to right or top to bottom. A coast crosses an
// edge 4 pixels from the water side, so "water at the start" is the first 4 pixels.
enum class Edge { Land, Water, WaterAtStart, WaterAtEnd, Any };
enum Side { kTop, kRight, kBottom, kLeft };
using Edges = std::array<Edge, 4>;  // top, right, bottom, left

constexpr Edge L = Edge::Land, W = Edge::Water, S = Edge::WaterAtStart, E = Edge::WaterAtEnd, A = Edge::Any;

// Codes not listed are land on every side: grass, trees, the town, the house, the castle.
std::optional<Edges> CoastEdges(int16_t code) {
  switch (code) {
    case 0:
    case -2:
      return Edges{W, W, W, W};  // water
    case 19:
      return Edges{A, L, A, L};  // the bridge: its rails may meet water or a bank
    case 11:
      return Edges{W, S, L, S};  // Landt1, water along the top
    case 12:
      return Edges{E, W, E, L};  // Landr1, along the right
    case 13:
      return Edges{L, E, W, E};  // Landb1, along the bottom
    case 14:
      return Edges{S, L, S, W};  // Landl1, along the left
    case 3:                      // landlc1, outer corner top and left
    case 15:
      return Edges{W, S, S, W};  // Landd1, the same corner on a diagonal coast
    case 7:                      // landrc1, top and right
    case 16:
      return Edges{W, W, E, S};  // Landd2
    case 5:                      // landlcb1, bottom and left
    case 17:
      return Edges{S, E, W, W};  // Landd3
    case 9:                      // landrcb1, bottom and right
    case 18:
      return Edges{E, W, W, E};  // Landd4
    case 4:
      return Edges{S, L, L, S};  // landlc2, a bite at the top left
    case 8:
      return Edges{E, S, L, L};  // landrc2, the top right
    case 6:
      return Edges{L, L, S, E};  // landlcb2, the bottom left
    case 10:
      return Edges{L, E, E, L};  // landrcb2, the bottom right
    default:
      break;
  }
  if (!TileSlotForCode(code)) return Edges{A, A, A, A};  // no image: reported on its own
  return std::nullopt;
}

Edges EdgesOf(int16_t code) { return CoastEdges(code).value_or(Edges{L, L, L, L}); }

std::string Describe(Edge edge, bool horizontal) {
  switch (edge) {
    case Edge::Land:
      return "land";
    case Edge::Water:
      return "water";
    case Edge::WaterAtStart:
      return horizontal ? "water at its left end" : "water at its top end";
    case Edge::WaterAtEnd:
      return horizontal ? "water at its right end" : "water at its bottom end";
    case Edge::Any:
      break;
  }
  return "anything";
}

std::string Name(int16_t code) {
  const std::optional<int> slot = TileSlotForCode(code);
  return "code " + std::to_string(code) + (slot ? " (" + ImageBaseName(*slot) + ")" : "");
}

}  // namespace

std::optional<unsigned> WaterCorners(int16_t code) {
  const Edges edges = EdgesOf(code);
  if (std::find(edges.begin(), edges.end(), Edge::Any) != edges.end()) return std::nullopt;
  auto atStart = [](Edge edge) { return edge == Edge::Water || edge == Edge::WaterAtStart; };
  auto atEnd = [](Edge edge) { return edge == Edge::Water || edge == Edge::WaterAtEnd; };
  return (atStart(edges[kTop]) ? kTopLeft : 0u) | (atEnd(edges[kTop]) ? kTopRight : 0u) |
         (atStart(edges[kBottom]) ? kBottomLeft : 0u) | (atEnd(edges[kBottom]) ? kBottomRight : 0u);
}

std::vector<CoastMisfit> FindCoastMisfits(const MapArea& map) {
  std::vector<CoastMisfit> misfits;
  auto check = [&](int column, int row, int16_t before, Side beforeSide, Side side, const char* where) {
    const int16_t code = map.cells.TileCode(column, row);
    const Edge theirs = EdgesOf(before)[beforeSide], ours = EdgesOf(code)[side];
    if (theirs == ours || theirs == Edge::Any || ours == Edge::Any) return;
    const bool horizontal = side == kTop;
    misfits.push_back({column, row,
                       Name(code) + " shows " + Describe(ours, horizontal) + " along its " +
                           (horizontal ? "top" : "left") + " edge, where " + Name(before) + " " + where + " shows " +
                           Describe(theirs, horizontal) + ": water must meet water"});
  };
  for (int row = 1; row <= map.rows; ++row) {
    for (int column = 1; column <= map.columns; ++column) {
      if (row > 1) check(column, row, map.cells.TileCode(column, row - 1), kBottom, kTop, "above it");
      if (column > 1) check(column, row, map.cells.TileCode(column - 1, row), kRight, kLeft, "left of it");
    }
  }
  return misfits;
}

}  // namespace tileeng::datatool
