// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Coasts that place themselves: land cells whose coast piece is chosen from the water around
// them, so that a map drawn as land and water alone joins without a seam.
#include <vector>

#include "tools/map_area.h"
#include "tools/map_rules.h"

namespace tileeng::datatool {

struct MapCell {
  int column = 0;
  int row = 0;
};

// Gives each of `cells` the tile whose water corners are those it shares with water (grass where
// it shares none): an outer corner, or the diagonal of that corner where the next such corner
// stands one cell diagonally on. A cell no piece fits (water at two opposite corners, a corner
// that meets both water and a tile that shows land there) keeps grass and is one problem, which
// names the pieces that would fit with one corner changed.
std::vector<MapProblem> PlaceCoasts(MapArea& map, const std::vector<MapCell>& cells);

}  // namespace tileeng::datatool
