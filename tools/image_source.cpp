// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/image_source.h"

#include <string>

#include "platform/text_words.h"
#include "tools/text_lines.h"
#include "tools/tool_error.h"

namespace tileeng::datatool {

namespace {
// Reads a 16 x 16 picture drawn as text, first its legend and then its rows, and makes the hero
// mask from the result. A clear pixel is held in the legend as a value outside 0 to 255, so it
// can't be confused with a palette index. The parser splits it into a flag and a pixel of 0.
constexpr int kClear = -1;
}  // namespace

ImageSource ParseImageSource(const std::filesystem::path& file, std::string_view text, bool heroPicture) {
  Legend<int> legend;
  ImageSource image;
  int rows = 0;
  // Kept for the message about too few rows, which is found only after the last line.
  int lastLine = 0;
  for (const SourceLine& line : ContentLines(text)) {
    lastLine = line.number;
    if (std::optional<LegendLine> entry = ParseLegendLine(file, line)) {
      // Each row is translated as it is read, so its symbols must already be defined.
      if (rows > 0) FailAt(file, line.number, "legend lines must come before the picture rows");
      int value = kClear;
      if (entry->value == "clear") {
        if (!heroPicture) FailAt(file, line.number, "'clear' is only for hero pictures");
      } else {
        std::optional<long> index = ParseDecimal(entry->value);
        if (!index || *index < 0 || *index > 255)
          FailAt(file, line.number,
                 "'" + Printable(entry->value) + "' is neither a palette index 0 to 255 nor 'clear'");
        value = static_cast<int>(*index);
      }
      legend.Define(file, line, entry->symbol, value);
      continue;
    }
    // Tested before the row is stored, which keeps `at` below 256.
    if (rows == kTileSize) FailAt(file, line.number, "more than 16 picture rows");
    if (line.text.size() != kTileSize)
      FailAt(file, line.number, "a picture row has 16 characters, this one " + std::to_string(line.text.size()));
    for (int x = 0; x < kTileSize; ++x) {
      const int* value = legend.Find(line.text[x]);
      if (!value)
        FailAt(
            file, line.number,
            "'" + Printable(line.text.substr(x, 1)) + "' (column " + std::to_string(x + 1) + ") is not in the legend");
      // Row 2, column 3 lands at 2 * 16 + 3 = 35.
      const int at = rows * kTileSize + x;
      image.clear[at] = *value == kClear;
      image.pixels[at] = image.clear[at] ? uint8_t{0} : static_cast<uint8_t>(*value);
    }
    ++rows;
  }
  if (rows == 0) FailIn(file, "no picture rows, the picture needs 16");
  if (rows < kTileSize) FailAt(file, lastLine, "the picture has " + std::to_string(rows) + " rows, it needs 16");
  return image;
}

// Paired with the 0 stored in clear pixels: And with 255 keeps the background, and Or with 0
// leaves it unchanged.
TilePixels MaskOf(const ImageSource& image) {
  TilePixels mask{};
  for (int i = 0; i < kTilePixels; ++i) mask[i] = image.clear[i] ? 255 : 0;
  return mask;
}

}  // namespace tileeng::datatool
