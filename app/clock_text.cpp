// SPDX-License-Identifier: GPL-2.0-or-later
// The time of day as the command line and the page's address give it.
#include "app/options.h"

namespace tileeng {
namespace {

// Two decimal digits from text[at].
std::optional<int> TwoDigits(std::string_view text, size_t at) {
  if (at + 2 > text.size()) return std::nullopt;
  char a = text[at], b = text[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
  return (a - '0') * 10 + (b - '0');
}

}  // namespace

std::optional<Micros> ParseClock(std::string_view text) {
  if (text.size() != 8 && text.size() != 11) return std::nullopt;
  if (text[2] != ':' || text[5] != ':' || (text.size() == 11 && text[8] != '.')) return std::nullopt;
  auto hours = TwoDigits(text, 0), minutes = TwoDigits(text, 3), seconds = TwoDigits(text, 6);
  auto hundredths = text.size() == 11 ? TwoDigits(text, 9) : std::optional<int>(0);
  if (!hours || !minutes || !seconds || !hundredths) return std::nullopt;
  if (*hours > 23 || *minutes > 59 || *seconds > 59) return std::nullopt;
  return ((Micros{*hours} * 60 + *minutes) * 60 + *seconds) * 1000000 + Micros{*hundredths} * 10000;
}

}  // namespace tileeng
