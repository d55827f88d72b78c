#pragma once
// maps/main1.map: rows, columns, then the codes of each row, comma separated, CR LF line ends.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/map_area.h"

namespace tileeng::datatool {

std::string MapFileText(const MapArea& map);

// Reads a map file as the game's item reader does. Throws ToolError "FILE: reason" when the
// file ends too soon, the size is not 1 to 100 rows and columns, or an item is out of range.
MapArea ParseMapFile(const std::filesystem::path& file, std::span<const uint8_t> bytes);

// The items of a numeric text file, one at a time, split and converted as the game's item
// reader does. Nothing at the end of the file; `overflow` is set for a value outside 16 bits.
class IntegerItems {
 public:
  explicit IntegerItems(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  std::optional<int16_t> Next(bool* overflow);

 private:
  bool AtEnd() const { return at_ >= bytes_.size() || bytes_[at_] == 26; }
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

// The value of one item's text: sign, digits, fraction and exponent, or &H / &O digits;
// anything after is ignored, no digits give 0. Nothing when out of the 16-bit range.
std::optional<int16_t> ConvertIntegerItem(const std::string& item);

}  // namespace tileeng::datatool
