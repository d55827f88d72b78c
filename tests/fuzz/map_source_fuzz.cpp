// SPDX-License-Identifier: GPL-2.0-or-later
// data/map.txt on any text: a map of 1 to 100 rows and columns of legend codes -11 to 22,
// each row from a later line than the one before, or a message "map.txt:LINE: reason" or
// "map.txt: reason". The map file built from it reads back as the same map.
#include "fuzz_support.h"
#include "tools/map_file.h"
#include "tools/map_source.h"
#include "tools/tool_error.h"

namespace tileeng::fuzz {
namespace {

using datatool::MapArea;

void CheckSource(std::string_view text) {
  const std::optional<datatool::MapSource> parsed = ResultOrRefusal<datatool::ToolError>(
      "map.txt", [&] { return datatool::ParseMapSource("map.txt", text); });
  if (!parsed) return;
  const datatool::MapSource& source = *parsed;
  const MapArea& map = source.map;
  FUZZ_CHECK(map.rows >= 1 && map.rows <= datatool::kMaxMapSide);
  FUZZ_CHECK(map.columns >= 1 && map.columns <= datatool::kMaxMapSide);
  FUZZ_CHECK(source.rowLines.size() == size_t(map.rows));
  for (size_t i = 1; i < source.rowLines.size(); ++i) FUZZ_CHECK(source.rowLines[i] > source.rowLines[i - 1]);
  for (int column = kMapFirstIndex; column <= kMapLastIndex; ++column)
    for (int row = kMapFirstIndex; row <= kMapLastIndex; ++row) {
      const int code = map.cells.TileCode(column, row);
      const bool filled = column >= 1 && column <= map.columns && row >= 1 && row <= map.rows;
      FUZZ_CHECK(filled ? code >= -11 && code <= 22 : code == 0);
    }
  const std::string file = datatool::MapFileText(map);
  const MapArea again = datatool::ParseMapFile("main1.map",
                                               {reinterpret_cast<const uint8_t*>(file.data()), file.size()});
  FUZZ_CHECK(again.rows == map.rows && again.columns == map.columns && SameCells(again.cells, map.cells));
}

}  // namespace
}  // namespace tileeng::fuzz

TILEENG_FUZZ_TARGET(bytes) { CheckSource(AsText(bytes)); }
