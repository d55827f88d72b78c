// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// data/map.txt: "legend: C CODE" lines (or "legend: C coast" for land whose coast piece the
// build chooses), an optional "start: 37 36", then one line a map row (row 1 first), one
// character a cell (column 1 first).
#include <filesystem>
#include <string_view>
#include <vector>

#include "tools/coast_placing.h"
#include "tools/map_area.h"

namespace tileeng::datatool {

struct MapSource {
  MapArea map;
  std::vector<int> rowLines;        // source line of each row, row 1 at index 0
  std::vector<MapCell> coastCells;  // those of a "coast" legend entry, grass until placed
};

// Throws ToolError "FILE:LINE: reason" for a malformed source.
MapSource ParseMapSource(const std::filesystem::path& file, std::string_view text);

// The source parsed, its coasts placed and held to the map rules; every rule broken (or every
// coast cell no piece fits) is one line of the error.
MapArea CompileMapSource(const std::filesystem::path& file);

}  // namespace tileeng::datatool
