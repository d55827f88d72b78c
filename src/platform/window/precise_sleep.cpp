#include "platform/window/precise_sleep.h"

#include <algorithm>
#include <thread>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace tileeng {
namespace {

constexpr std::chrono::nanoseconds kMinimumMargin = std::chrono::microseconds(40);
constexpr std::chrono::nanoseconds kMaximumMargin = std::chrono::microseconds(2000);

}  // namespace

PreciseSleeper::PreciseSleeper() {
#ifdef __linux__
  // The default 50 us of timer slack would make every short sleep that much late.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}

void PreciseSleeper::SleepUntil(Clock::time_point target) {
  const auto margin = std::clamp(lateness_ + lateness_ / 2, kMinimumMargin, kMaximumMargin);
  const auto wakeAt = target - margin;
  if (Clock::now() < wakeAt) {
    std::this_thread::sleep_until(wakeAt);
    const auto late = Clock::now() - wakeAt;
    // The estimate jumps up at once and comes down slowly.
    lateness_ = std::max<std::chrono::nanoseconds>(late, lateness_ - lateness_ / 16);
  }
  while (Clock::now() < target) std::this_thread::yield();
}

}  // namespace tileeng
