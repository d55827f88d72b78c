// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// maps/main1.map: rows, columns, then the codes of each row, comma separated, CR LF line ends.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/item_reader.h"
#include "tools/map_area.h"

namespace tileeng::datatool {

std::string MapFileText(const MapArea& map);

// Reads a map file as the game's item reader does. Throws ToolError "FILE: reason" when the
// file ends too soon, the size is not 1 to 100 rows and columns, or an item is out of range.
MapArea ParseMapFile(const std::filesystem::path& file, std::span<const uint8_t> bytes);

// The integer items of a numeric text file, one at a time, read by the game's own item reader.
// Nothing at the end of the file; `overflow` is set for an item the game would refuse (out of
// the 16-bit range, or longer than it can hold), whose value is then 0.
class IntegerItems {
 public:
  explicit IntegerItems(std::span<const uint8_t> bytes) : source_(bytes) {}
  std::optional<int16_t> Next(bool* overflow);

 private:
  MemoryByteSource source_;
};

}  // namespace tileeng::datatool
