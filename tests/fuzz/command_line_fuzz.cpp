// SPDX-License-Identifier: GPL-2.0-or-later
// The command line on any arguments (the input's NUL-separated words): options, the help with
// status 0, or a usage message with status 2; and the time of day on any text.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "fuzz_support.h"

namespace tileeng::fuzz {
namespace {

// The product is 86,400,000,000, too large for 32-bit arithmetic, so the multiplication is done in
// Micros; the checks treat it as an exclusive upper bound.
constexpr Micros kDay = Micros{24 * 60 * 60} * 1000000;
constexpr size_t kMostWords = 24;

// Works in whole hundredths of a second and drops anything finer: 3,723,450,000 gives 372,345
// hundredths, hence "01:02:03.45".
std::string ClockText(Micros at) {
  const long long hundredths = at / 10000;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%02lld", hundredths / 360000, hundredths / 6000 % 60,
                hundredths / 100 % 60, hundredths % 100);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void CheckClock(std::string_view text) {
  const std::optional<Micros> at = ParseClock(text);
  if (!at) return;
  FUZZ_CHECK(*at >= 0 && *at < kDay && *at % 10000 == 0);
  // Only "HH:MM:SS" or "HH:MM:SS.cc", digits where the digits go.
  FUZZ_CHECK(text.size() == 8 || text.size() == 11);
  // Indexes 2, 5 and 8 leave remainder 2 and must hold the separators; every other index must hold
  // a digit.
  for (size_t i = 0; i < text.size(); ++i) FUZZ_CHECK(IsDigit(text[i]) == (i % 3 != 2));
  FUZZ_CHECK(ParseClock(ClockText(*at)) == at);
  // ClockText always writes hundredths, so an eight-character text would come back with ".00"
  // added and can't be compared directly.
  if (text.size() == 11) FUZZ_CHECK(ClockText(*at) == text);
}

void CheckOptions(std::string_view input) {
  std::vector<std::string> words;
  while (!input.empty() && words.size() < kMostWords) {
    // Two NULs in a row give an empty word, while a NUL at the very end adds none: "a\0\0b\0"
    // becomes "a", "" and "b".
    const size_t end = input.find('\0');
    words.emplace_back(input.substr(0, end));
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  }
  std::vector<const char*> argv = {"tileeng"};
  // These pointers refer into the strings of `words`, so the vector must be complete before this
  // loop and stay unchanged until parsing is done.
  for (const std::string& word : words) argv.push_back(word.c_str());

  std::ostringstream out, err;
  const ParsedOptions parsed = ParseOptions(static_cast<int>(argv.size()), argv.data(), out, err);
  if (!parsed.options) {
    if (parsed.exitStatus == 0) {
      FUZZ_CHECK(out.str().starts_with("tileeng") && err.str().empty());
    } else {
      FUZZ_CHECK(parsed.exitStatus == 2);
      FUZZ_CHECK(err.str().starts_with("tileeng: ") && err.str().find("Usage: tileeng") != std::string::npos);
      FUZZ_CHECK(out.str().empty());
    }
    return;
  }
  FUZZ_CHECK(parsed.exitStatus == 0 && out.str().empty() && err.str().empty());
  const Options& options = *parsed.options;
  FUZZ_CHECK(options.scale >= 1 && options.scale <= 16);
  // An option not marked as given must still hold its default, here a scale of 3.
  FUZZ_CHECK(options.given.scale || options.scale == 3);
  FUZZ_CHECK(options.given.aspect || !options.squarePixels);
  FUZZ_CHECK(options.given.wipe || !options.instantWipe);
  FUZZ_CHECK(!options.clock || (*options.clock >= 0 && *options.clock < kDay));
  FUZZ_CHECK(!options.script || !options.script->empty());
  FUZZ_CHECK(!options.dataDirectory || !options.dataDirectory->empty());
}

}  // namespace
}  // namespace tileeng::fuzz

TILEENG_FUZZ_TARGET(bytes) {
  const std::string_view text = AsText(bytes);
  CheckClock(text);
  CheckOptions(text);
}
