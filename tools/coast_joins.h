// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Whether neighbouring cells of a world map join without a seam: where two tiles meet, the
// water along one's edge must meet water along the other's (data/README.md, the coast pieces).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/map_area.h"

namespace tileeng::datatool {

struct CoastMisfit {
  int column = 0;  // the cell right of or below the edge that does not join
  int row = 0;
  std::string reason;
};

// The corners of a tile where its water meets the tile's edges: a coast piece is water at
// those of its corners that touch water, so two tiles join exactly when the corners they share
// agree. Nothing for a tile with an edge that joins anything (the bridge's rails, a code without
// an image).
enum Corner : unsigned { kTopLeft = 1, kTopRight = 2, kBottomRight = 4, kBottomLeft = 8 };
std::optional<unsigned> WaterCorners(int16_t code);

// Every edge between two cells of the filled area whose water does not meet, in reading order.
std::vector<CoastMisfit> FindCoastMisfits(const MapArea& map);

}  // namespace tileeng::datatool
