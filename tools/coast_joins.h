// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Whether neighbouring cells of a world map join without a seam: where two tiles meet, the
// water along one's edge must meet water along the other's (data/README.md, the coast pieces).
#include <string>
#include <vector>

#include "tools/map_area.h"

namespace tileeng::datatool {

struct CoastMisfit {
  int column = 0;  // the cell right of or below the edge that does not join
  int row = 0;
  std::string reason;
};

// Every edge between two cells of the filled area whose water does not meet, in reading order.
std::vector<CoastMisfit> FindCoastMisfits(const MapArea& map);

}  // namespace tileeng::datatool
