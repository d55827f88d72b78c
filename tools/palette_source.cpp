// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/palette_source.h"

#include <string>

#include "platform/text_words.h"
#include "tools/file_bytes.h"
#include "tools/text_lines.h"
#include "tools/tool_error.h"

namespace tileeng::datatool {

// Reads a palette from text whose lines may come in any order. ParsePaletteSource notes in
// definedOn which line gave each index; this serves to refuse a second definition and, after the
// last line, to find the indices never given, so a palette that is returned has all 256 colours.
// ReadPaletteSource runs it on a file's contents.
DacPalette ParsePaletteSource(const std::filesystem::path& file, std::string_view text) {
  DacPalette palette{};
  std::array<int, 256> definedOn{};  // line of each index, 0 while missing
  for (const SourceLine& line : ContentLines(text)) {
    std::string_view content = line.text;
    // Without a '#' find gives npos and the whole line stays. A line that holds only a comment is
    // left without words and skipped.
    content = content.substr(0, content.find('#'));
    std::vector<std::string_view> words = Words(content);
    if (words.empty()) continue;
    if (words.size() != 4) FailAt(file, line.number, "expected \"INDEX R G B\"");
    std::optional<long> index = ParseDecimal(words[0]);
    if (!index || *index < 0 || *index > 255)
      FailAt(file, line.number, "index '" + Printable(words[0]) + "' is not 0 to 255");
    if (definedOn[*index] != 0)
      FailAt(file, line.number,
             "index " + std::to_string(*index) + " already given on line " + std::to_string(definedOn[*index]));
    definedOn[*index] = line.number;
    for (int component = 0; component < 3; ++component) {
      std::optional<long> value = ParseDecimal(words[1 + component]);
      if (!value || *value < 0 || *value > 63)
        FailAt(file, line.number, "colour value '" + Printable(words[1 + component]) + "' is not 0 to 63");
      // Index 5 fills the bytes 15, 16 and 17.
      palette[3 * *index + component] = static_cast<uint8_t>(*value);
    }
  }
  std::string missing;
  int missingCount = 0;
  for (int index = 0; index < 256; ++index) {
    if (definedOn[index] != 0) continue;
    // Counts on past the eighth but lists no more: 10 missing colours give eight numbers and
    // "...".
    if (++missingCount <= 8) missing += (missing.empty() ? "" : ", ") + std::to_string(index);
  }
  if (missingCount > 0)
    FailIn(file, std::to_string(missingCount) + " colour(s) missing: " + missing + (missingCount > 8 ? ", ..." : ""));
  return palette;
}

DacPalette ReadPaletteSource(const std::filesystem::path& file) { return ParsePaletteSource(file, ReadTextFile(file)); }

}  // namespace tileeng::datatool
