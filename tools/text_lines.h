// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the text sources in data/ share: numbered lines, "#" comments, "legend: C VALUE"
// lines and strict decimal numbers.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_words.h"
#include "tools/tool_error.h"

namespace tileeng::datatool {

struct SourceLine {
  int number = 0;    // from 1
  std::string text;  // without the line end and trailing blanks
};

// Every line of `text` (LF or CR LF ends).
std::vector<SourceLine> AllLines(std::string_view text);
// The same without blank lines and lines that start with "#".
std::vector<SourceLine> ContentLines(std::string_view text);

// The blank-separated words of `text`.
std::vector<std::string_view> Words(std::string_view text);

// `code` (a Unicode scalar value) added in UTF-8.
void AppendUtf8(std::string& out, uint32_t code);

// An optional sign and decimal digits, nothing else; nothing when it is not such a number.
std::optional<long> ParseDecimal(std::string_view word);

struct LegendLine {
  char symbol = 0;
  std::string value;
};
// "legend: C VALUE": nothing for a line that does not start with "legend:"; throws
// "FILE:LINE: reason" for one that does but is not of that form.
std::optional<LegendLine> ParseLegendLine(const std::filesystem::path& file, const SourceLine& line);

// The symbols of a legend and what each stands for; a symbol may be defined once.
template <typename T>
class Legend {
 public:
  void Define(const std::filesystem::path& file, const SourceLine& line, char symbol, T value) {
    auto [it, added] = entries_.try_emplace(symbol, Entry{value, line.number});
    if (!added)
      FailAt(file, line.number,
             "legend '" + Printable(std::string_view(&symbol, 1)) + "' already defined on line " +
                 std::to_string(it->second.line));
  }
  const T* Find(char symbol) const {
    auto it = entries_.find(symbol);
    return it == entries_.end() ? nullptr : &it->second.value;
  }

 private:
  struct Entry {
    T value;
    int line;
  };
  std::map<char, Entry> entries_;
};

}  // namespace tileeng::datatool
