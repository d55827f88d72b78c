// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// data/map.txt: "legend: C CODE" lines, an optional "start: 37 36", then one line a map row
// (row 1 first), one character a cell (column 1 first).
#include <filesystem>
#include <string_view>
#include <vector>

#include "tools/map_area.h"

namespace tileeng::datatool {

struct MapSource {
  MapArea map;
  std::vector<int> rowLines;  // source line of each row, row 1 at index 0
};

// Throws ToolError "FILE:LINE: reason" for a malformed source.
MapSource ParseMapSource(const std::filesystem::path& file, std::string_view text);

// The source parsed and held to the map rules; every rule broken is one line of the error.
MapArea CompileMapSource(const std::filesystem::path& file);

}  // namespace tileeng::datatool
