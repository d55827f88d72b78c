// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/local_time.h"

#include <ctime>

namespace tileeng {

// Gives the local clock reading in microseconds from 00:00, with whole seconds from the time zone
// conversion and the fraction from `when` itself.
Micros LocalTimeOfDay(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceEpoch = when.time_since_epoch();
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                          sinceEpoch - std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch))
                          .count();
  // 01:02:03.5 gives 3723 * 1000000 + 500000 = 3723500000, too large for 32 bits.
  return ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1'000'000 + micros;
}

}  // namespace tileeng
