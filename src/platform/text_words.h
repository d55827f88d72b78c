#pragma once
// Splitting a line of a text file into its blank-separated words.
#include <string_view>
#include <vector>

namespace tileeng {

// The words of `line`, separated by blanks, tabs and carriage returns.
inline std::vector<std::string_view> SplitWords(std::string_view line) {
  constexpr std::string_view kBlanks = " \t\r";
  std::vector<std::string_view> words;
  size_t at = 0;
  while ((at = line.find_first_not_of(kBlanks, at)) != std::string_view::npos) {
    size_t end = line.find_first_of(kBlanks, at);
    if (end == std::string_view::npos) end = line.size();
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

}  // namespace tileeng
