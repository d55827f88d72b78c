// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/map_source.h"

#include <string>

#include "platform/text_words.h"
#include "tools/coast_placing.h"
#include "tools/file_bytes.h"
#include "tools/map_rules.h"
#include "tools/text_lines.h"
#include "tools/tool_error.h"

namespace tileeng::datatool {

namespace {

// Compiles a text map into a grid of tile codes. ParseMapSource makes one pass: legend and start
// lines are taken until the first map row and refused after it, and cells drawn with a "coast"
// symbol go into a list. CompileMapSource hands that list to PlaceCoasts, checks the map rules
// only when that reports nothing, and uses rowLines to turn map rows back into source lines. A
// malformed source ends at its first error, while coast and rule problems are joined into one.
constexpr int kLowestCode = -11;
constexpr int kHighestCode = 22;
// The legend value of land whose coast piece the build chooses.
constexpr std::string_view kCoastWord = "coast";

// substr stops at the end of a shorter text, which then compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

void ParseStartLine(const std::filesystem::path& file, const SourceLine& line) {
  // Skips the 6 characters of "start:", which the caller has already matched; "start: 37 36"
  // leaves the words 37 and 36.
  std::vector<std::string_view> words = Words(std::string_view(line.text).substr(6));
  std::optional<long> column = words.size() == 2 ? ParseDecimal(words[0]) : std::nullopt;
  std::optional<long> row = words.size() == 2 ? ParseDecimal(words[1]) : std::nullopt;
  // A wrong number of words leaves both values empty, so this one message covers it as well as
  // words that are not numbers.
  if (!column || !row) FailAt(file, line.number, "a start line is \"start: COLUMN ROW\"");
  // The line can only confirm the fixed start cell, not move it.
  if (*column != kStartColumn || *row != kStartRow)
    FailAt(file, line.number,
           "a new game starts at column 37, row 36, not column " + std::to_string(*column) + ", row " +
               std::to_string(*row));
}

}  // namespace

MapSource ParseMapSource(const std::filesystem::path& file, std::string_view text) {
  MapSource source;
  MapArea& map = source.map;
  Legend<std::optional<int16_t>> legend;  // nothing for "coast"
  for (const SourceLine& line : ContentLines(text)) {
    // The first map row makes this true for the rest of the file, which closes the header.
    const bool inGrid = map.rows > 0;
    if (std::optional<LegendLine> entry = ParseLegendLine(file, line)) {
      if (inGrid) FailAt(file, line.number, "legend lines must come before the map rows");
      if (entry->value == kCoastWord) {
        legend.Define(file, line, entry->symbol, std::nullopt);
        continue;
      }
      std::optional<long> code = ParseDecimal(entry->value);
      if (!code || *code < kLowestCode || *code > kHighestCode)
        FailAt(file, line.number, "tile code '" + Printable(entry->value) + "' is neither -11 to 22 nor 'coast'");
      // The range check above guarantees that the value fits 16 bits.
      legend.Define(file, line, entry->symbol, static_cast<int16_t>(*code));
      continue;
    }
    if (StartsWith(line.text, "start:")) {
      if (inGrid) FailAt(file, line.number, "the start line must come before the map rows");
      ParseStartLine(file, line);
      continue;
    }
    const int columns = static_cast<int>(line.text.size());
    if (!inGrid) {
      if (columns > kMaxMapSide)
        FailAt(file, line.number, "a row of " + std::to_string(columns) + " cells, a map has at most 100 columns");
      // The first row sets the width that later rows must match.
      map.columns = columns;
    } else if (columns != map.columns) {
      FailAt(file, line.number,
             "row " + std::to_string(map.rows + 1) + " has " + std::to_string(columns) + " cells, row 1 has " +
                 std::to_string(map.columns));
    }
    // Tested before the increment: the 100th row passes, the 101st fails before any of its cells
    // is written.
    if (map.rows == kMaxMapSide) FailAt(file, line.number, "more than 100 map rows");
    ++map.rows;
    source.rowLines.push_back(line.number);
    for (int column = 1; column <= columns; ++column) {
      const char symbol = line.text[column - 1];
      // Two different kinds of nothing: a null pointer is a symbol without a legend line, a
      // pointer to an empty optional is a coast symbol.
      const std::optional<int16_t>* code = legend.Find(symbol);
      if (!code)
        FailAt(file, line.number,
               "'" + Printable(std::string_view(&symbol, 1)) + "' (column " + std::to_string(column) +
                   ") is not in the legend");
      if (*code)
        map.cells.SetTileCode(column, map.rows, **code);
      else
        source.coastCells.push_back({column, map.rows});
    }
  }
  if (map.rows == 0) FailIn(file, "no map rows");
  return source;
}

MapArea CompileMapSource(const std::filesystem::path& file) {
  MapSource source = ParseMapSource(file, ReadTextFile(file));
  std::vector<MapProblem> problems = PlaceCoasts(source.map, source.coastCells);
  // Rules are not checked while coast cells are still without a piece, as they would judge an
  // unfinished grid.
  if (problems.empty()) problems = FindMapProblems(source.map);
  std::string errors;
  for (const MapProblem& problem : problems) {
    if (!errors.empty()) errors += "\n";
    // One character a cell, so a cell's column is its column in the line.
    errors += Escaped(file.string()) + (problem.row > 0 ? ":" + std::to_string(source.rowLines[problem.row - 1]) : "") +
              (problem.column > 0 ? ":" + std::to_string(problem.column) : "") + ": " + problem.reason;
  }
  if (!errors.empty()) throw ToolError(HostError{errors});
  return source.map;
}

}  // namespace tileeng::datatool
