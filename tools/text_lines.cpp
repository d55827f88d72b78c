// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/text_lines.h"

#include <charconv>
#include <vector>

#include "platform/text_words.h"

namespace tileeng::datatool {

namespace {
// Splits text sources into numbered, trimmed lines and reads the small forms found in them: words,
// decimal numbers and legend lines. Lines are numbered while blank lines and comments are still
// present, so a later error message points at the line an editor shows. The number and legend
// parsers return nothing for text of another form, but a line that begins as a legend and is
// malformed throws.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
}  // namespace

std::vector<SourceLine> AllLines(std::string_view text) {
  std::vector<SourceLine> lines;
  for (std::string_view line : SplitLines(text)) {
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    lines.push_back(SourceLine{static_cast<int>(lines.size()) + 1, std::string(line)});
  }
  return lines;
}

std::vector<SourceLine> ContentLines(std::string_view text) {
  std::vector<SourceLine> lines = AllLines(text);
  std::erase_if(lines, [](const SourceLine& line) { return line.text.empty() || line.text.front() == '#'; });
  return lines;
}

std::vector<std::string_view> Words(std::string_view text) { return SplitWords(text); }

// The first byte tells the length and each later one carries 6 bits: 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::optional<long> ParseDecimal(std::string_view word) {
  // std::from_chars accepts a minus sign but no plus.
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  long value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars stops at the first character it cannot use: "12x" yields 12, and is refused because
  // `end` falls short of the word's end.
  if (word.empty() || ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

std::optional<LegendLine> ParseLegendLine(const std::filesystem::path& file, const SourceLine& line) {
  constexpr std::string_view kKeyword = "legend:";
  std::string_view text = line.text;
  if (text.substr(0, kKeyword.size()) != kKeyword) return std::nullopt;
  std::vector<std::string_view> words = Words(text.substr(kKeyword.size()));
  // The size is in bytes, so a symbol outside ASCII, two bytes or more in UTF-8, is refused.
  if (words.size() != 2 || words[0].size() != 1)
    FailAt(file, line.number, "a legend line is \"legend: C VALUE\" with C one character");
  if (words[0][0] == '#') FailAt(file, line.number, "'#' cannot be a legend character: it starts a comment");
  return LegendLine{words[0][0], std::string(words[1])};
}

}  // namespace tileeng::datatool
