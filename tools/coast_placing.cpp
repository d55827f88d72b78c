// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/coast_placing.h"

#include <array>
#include <optional>
#include <set>
#include <string>

#include "core/tile_table.h"
#include "tools/coast_joins.h"
#include "tools/game_files.h"

namespace tileeng::datatool {

namespace {

constexpr int16_t kGrass = 1;
// The land pieces a placed coast may take, the straight and outer ones before the inner
// corners; each set of water corners has one of them (two opposite corners have none).
constexpr std::array<int16_t, 13> kPieces = {kGrass, 11, 12, 13, 14, 3, 7, 5, 9, 4, 8, 6, 10};

// For an outer corner, its diagonal piece and the two cells on which the next corner of the same
// kind continues a diagonal coast.
struct Diagonal {
  int16_t outer;
  int16_t diagonal;
  int dx;  // the next corner at (column + dx, row - 1) or (column - dx, row + 1)
};
constexpr std::array<Diagonal, 4> kDiagonals = {{{3, 15, 1}, {7, 16, -1}, {5, 17, -1}, {9, 18, 1}}};

struct CornerPlace {
  Corner corner;
  const char* name;
  int dx, dy;  // towards the corner: the three other cells round it are (dx, 0), (0, dy), (dx, dy)
};
constexpr std::array<CornerPlace, 4> kCorners = {{{kTopLeft, "top-left", -1, -1},
                                                  {kTopRight, "top-right", 1, -1},
                                                  {kBottomRight, "bottom-right", 1, 1},
                                                  {kBottomLeft, "bottom-left", -1, 1}}};

// Which corner of the cell at (dx, dy) from a cell is the corner they share.
Corner Mirror(Corner corner, bool acrossColumns, bool acrossRows) {
  const bool left = corner == kTopLeft || corner == kBottomLeft;
  const bool top = corner == kTopLeft || corner == kTopRight;
  const bool newLeft = acrossColumns ? !left : left;
  const bool newTop = acrossRows ? !top : top;
  return newTop ? (newLeft ? kTopLeft : kTopRight) : (newLeft ? kBottomLeft : kBottomRight);
}

std::string PieceName(int16_t code) {
  const std::optional<int> slot = TileSlotForCode(code);
  return (slot ? ImageBaseName(*slot) : std::string("code")) + " (code " + std::to_string(code) + ")";
}

std::optional<int16_t> PieceFor(unsigned corners) {
  for (int16_t code : kPieces)
    if (WaterCorners(code) == corners) return code;
  return std::nullopt;
}

class CoastPlacer {
 public:
  CoastPlacer(MapArea& map, const std::vector<MapCell>& cells) : map_(map) {
    for (const MapCell& cell : cells) placed_.insert({cell.column, cell.row});
  }

  std::vector<MapProblem> Place(const std::vector<MapCell>& cells) {
    std::vector<std::pair<MapCell, unsigned>> chosen;
    for (const MapCell& cell : cells) {
      std::optional<unsigned> corners = WaterCornersAround(cell);
      if (corners) chosen.push_back({cell, *corners});
    }
    for (const auto& [cell, corners] : chosen) map_.cells.SetTileCode(cell.column, cell.row, *PieceFor(corners));
    // Where the coast runs diagonally, the outer corners become diagonal pieces.
    for (const auto& [cell, corners] : chosen) {
      const int16_t code = map_.cells.TileCode(cell.column, cell.row);
      for (const Diagonal& diagonal : kDiagonals) {
        if (diagonal.outer != code) continue;
        if (IsCorner(cell.column + diagonal.dx, cell.row - 1, code) ||
            IsCorner(cell.column - diagonal.dx, cell.row + 1, code))
          map_.cells.SetTileCode(cell.column, cell.row, diagonal.diagonal);
      }
    }
    return std::move(problems_);
  }

 private:
  bool Placed(int column, int row) const { return placed_.count({column, row}) > 0; }

  // The corner set of an outer corner piece, whether placed as such or drawn as the diagonal.
  bool IsCorner(int column, int row, int16_t outer) const {
    const int16_t code = map_.cells.TileCode(column, row);
    if (code == outer) return true;
    for (const Diagonal& diagonal : kDiagonals)
      if (diagonal.outer == outer && code == diagonal.diagonal) return true;
    return false;
  }

  // The corners the cell shares with water; nothing, with the problem reported, when no piece has them.
  std::optional<unsigned> WaterCornersAround(const MapCell& cell) {
    unsigned water = 0;
    unsigned contestedCorners = 0;
    std::string contested;
    for (const CornerPlace& place : kCorners) {
      std::optional<MapCell> wet, dry;
      for (auto [dx, dy] : {std::pair{place.dx, 0}, {0, place.dy}, {place.dx, place.dy}}) {
        const int column = cell.column + dx, row = cell.row + dy;
        if (Placed(column, row)) continue;  // placed coasts follow the water, they never lead it
        const std::optional<unsigned> theirs = WaterCorners(map_.cells.TileCode(column, row));
        if (!theirs) continue;
        const bool wetThere = (*theirs & Mirror(place.corner, dx != 0, dy != 0)) != 0;
        (wetThere ? wet : dry) = MapCell{column, row};
      }
      if (wet) water |= place.corner;
      if (wet && dry) contestedCorners |= place.corner;
      if (wet && dry)
        contested += std::string(contested.empty() ? "" : "; ") + "its " + place.name + " corner meets water at " +
                     CellName(wet->column, wet->row) + " and land at " + CellName(dry->column, dry->row) + " (" +
                     PieceName(map_.cells.TileCode(dry->column, dry->row)) + ")";
    }
    const std::optional<int16_t> piece = PieceFor(water);
    if (piece && contested.empty()) return water;
    std::string reason = "no coast piece fits this cell: ";
    if (!contested.empty()) {
      // Either way round the contested corners, the piece that would fit.
      reason += contested;
      const std::optional<int16_t> wet = PieceFor(water), dry = PieceFor(water & ~contestedCorners);
      if (wet) reason += "; " + PieceName(*wet) + " would fit with water at every such corner";
      if (dry) reason += std::string(wet ? ", " : "; ") + PieceName(*dry) + " with land there";
    } else {
      std::string corners, nearly;
      for (const CornerPlace& place : kCorners) {
        if (water & place.corner) corners += std::string(corners.empty() ? "" : ", ") + place.name;
        if (std::optional<int16_t> other = PieceFor(water ^ place.corner))
          nearly += std::string(nearly.empty() ? "" : ", ") + PieceName(*other);
      }
      reason += "it meets water at its " + corners +
                " corners (make the land at least two cells wide there); with one corner changed these pieces "
                "would fit: " +
                nearly;
    }
    problems_.push_back({cell.row, reason, cell.column});
    return std::nullopt;
  }

  MapArea& map_;
  std::set<std::pair<int, int>> placed_;
  std::vector<MapProblem> problems_;
};

}  // namespace

std::vector<MapProblem> PlaceCoasts(MapArea& map, const std::vector<MapCell>& cells) {
  for (const MapCell& cell : cells) map.cells.SetTileCode(cell.column, cell.row, kGrass);
  return CoastPlacer(map, cells).Place(cells);
}

}  // namespace tileeng::datatool
