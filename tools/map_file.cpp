// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/map_file.h"

#include "platform/runtime_error.h"
#include "tools/tool_error.h"

namespace tileeng::datatool {

// Turns a map into the text of its file and back. ParseMapFile pulls integers one at a time
// through IntegerItems::Next, first the two sizes and then the codes row by row, the order in
// which MapFileText writes them. Each call moves the shared source on, so the order of calls alone
// decides what an item means. Next reports the end of the file and a refused item as values, and
// ParseMapFile turns both into errors that name the file.
std::optional<int16_t> IntegerItems::Next(bool* overflow) {
  *overflow = false;
  try {
    return ReadIntegerItemFrom(source_);
  } catch (const RuntimeError& error) {
    // The end of the file and a refused item both arrive as RuntimeError, so only the code tells
    // them apart.
    if (error.code() == kInputPastEndOfFile) return std::nullopt;
    *overflow = true;  // out of range, or an item longer than the game can hold
    return 0;
  }
}

std::string MapFileText(const MapArea& map) {
  std::string text = std::to_string(map.rows) + "\r\n" + std::to_string(map.columns) + "\r\n";
  for (int row = 1; row <= map.rows; ++row) {
    for (int column = 1; column <= map.columns; ++column) {
      if (column > 1) text += ',';
      text += std::to_string(map.cells.TileCode(column, row));
    }
    text += "\r\n";
  }
  return text;
}

MapArea ParseMapFile(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  IntegerItems items(bytes);
  int itemsRead = 0;
  auto next = [&](const char* what) -> int16_t {
    bool overflow = false;
    std::optional<int16_t> value = items.Next(&overflow);
    if (!value) FailIn(file, std::string("the file ends too soon, before ") + what);
    // Counted before the overflow check, so the message numbers items from 1: a bad column count
    // is item 2.
    ++itemsRead;
    if (overflow) FailIn(file, "item " + std::to_string(itemsRead) + " is outside -32768 to 32767");
    return *value;
  };
  MapArea map;
  map.rows = next("the number of rows");
  map.columns = next("the number of columns");
  auto requireSide = [&](int value, const char* what) {
    if (value < 1 || value > kMaxMapSide) FailIn(file, std::to_string(value) + " " + what + ", a map has 1 to 100");
  };
  // The sizes must be held to their range before the loops, which use them as bounds for writing
  // cells.
  requireSide(map.rows, "rows");
  requireSide(map.columns, "columns");
  // The two sizes count as items too: 3 rows of 4 columns make 14.
  const int expected = 2 + map.rows * map.columns;
  for (int row = 1; row <= map.rows; ++row) {
    for (int column = 1; column <= map.columns; ++column) {
      bool overflow = false;
      std::optional<int16_t> code = items.Next(&overflow);
      if (!code)
        FailIn(file, "the file ends too soon: " + std::to_string(itemsRead) + " of " + std::to_string(expected) +
                         " items (" + std::to_string(map.rows) + " rows of " + std::to_string(map.columns) + " codes)");
      ++itemsRead;
      if (overflow)
        FailIn(file, "the code of column " + std::to_string(column) + ", row " + std::to_string(row) +
                         " is outside -32768 to 32767");
      map.cells.SetTileCode(column, row, *code);
    }
  }
  return map;
}

}  // namespace tileeng::datatool
