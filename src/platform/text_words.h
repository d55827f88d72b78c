// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Splitting a text file into its lines, and a line into its blank-separated words; a word of
// outside input made fit to quote in a message.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tileeng {

// Calls `take(line)` for each line of `text`, ended by LF or CR LF, without its line end; a last
// line without an end counts too. Stops early when `take` returns false.
template <typename Take>
void ForEachLine(std::string_view text, Take&& take) {
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!take(line)) return;
    at = end + 1;
  }
}

// The same lines in a vector.
inline std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  ForEachLine(text, [&lines](std::string_view line) {
    lines.push_back(line);
    return true;
  });
  return lines;
}

// Whether `c` separates words: a blank, a tab or a carriage return.
inline bool IsWordBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The words of `line`, separated by blanks, tabs and carriage returns, into `words` (emptied
// first, so that one vector serves every line of a file).
inline void SplitWords(std::string_view line, std::vector<std::string_view>& words) {
  words.clear();
  size_t at = 0;
  while (at < line.size()) {
    if (IsWordBlank(line[at])) {
      ++at;
      continue;
    }
    const size_t start = at;
    while (at < line.size() && !IsWordBlank(line[at])) ++at;
    words.push_back(line.substr(start, at - start));
  }
}

inline std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  SplitWords(line, words);
  return words;
}

// `text` as a message can show it: NUL as \0 and every other control byte as \xHH, so that
// nothing cuts the message short or reaches the terminal raw. Host paths are shown so.
inline std::string Escaped(std::string_view text) {
  std::string shown;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0) {
      shown += "\\0";
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", unsigned{byte});
      shown += escaped;
    } else {
      shown += c;
    }
  }
  return shown;
}

// The most of a word of outside input that a message quotes.
inline constexpr size_t kMaxQuotedWordBytes = 60;

// A word of outside input as a message quotes it: escaped, and cut after 60 bytes (at the start
// of a character) with "..." so that a line of megabytes never becomes a message of megabytes.
inline std::string Printable(std::string_view word) {
  if (word.size() <= kMaxQuotedWordBytes) return Escaped(word);
  size_t cut = kMaxQuotedWordBytes;
  while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;  // inside a UTF-8 character
  return Escaped(word.substr(0, cut)) + "...";
}

}  // namespace tileeng
