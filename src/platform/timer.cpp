// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/timer.h"

#include <cmath>

namespace tileeng {

namespace {
constexpr int64_t kMicrosPerDay = 24LL * 3600 * 1000000;
}

int64_t Timer::TicksSinceStart() const {
  return static_cast<int64_t>(std::floor(static_cast<double>(machine_.Now()) / kTickMicros));
}

int64_t Timer::HundredthsSinceMidnight() const {
  // The clock moves only on a tick, so reads within one tick agree.
  auto sinceStart = static_cast<int64_t>(std::floor(static_cast<double>(TicksSinceStart()) * kTickMicros));
  int64_t micros = (machine_.TimeOfDayAtStart() + sinceStart) % kMicrosPerDay;
  if (micros < 0) micros += kMicrosPerDay;
  return micros / 10000;
}

float Timer::ReadTimer() const {
  int64_t hundredths = HundredthsSinceMidnight();
  int64_t h = hundredths / 360000;
  int64_t m = hundredths / 6000 % 60;
  int64_t s = hundredths / 100 % 60;
  int64_t c = hundredths % 100;
  // Divided in extended precision, then rounded once more to single.
  long double seconds = static_cast<long double>(((h * 60 + m) * 60 + s) * 100 + c) / 100.0L;
  return static_cast<float>(seconds);
}

}  // namespace tileeng
