// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Drawing that took time on a PC of the game's day. The battle wipe's lines came out as fast as
// that PC's line operation plotted them, and the player watched them sweep out from the middle;
// on today's machines the same lines take a few milliseconds and nobody sees them. Paced, the
// time each line took on such a PC, in proportion to the pixels it plotted, passes on the
// machine's clock (real time in the window, virtual time headless), and the machine keeps
// showing the screen meanwhile.
#include <cstdint>

#include "platform/machine.h"

namespace tileeng {

enum class DrawingPace {
  PeriodPc,  // as fast as a PC of the game's day
  Instant,   // as fast as this machine: no time passes
};

// The line operation of a PC of the game's day: the wipe's 1.6 million pixels in about a second.
inline constexpr int64_t kPeriodLinePixelsPerSecond = 1'600'000;

class DrawingTime {
 public:
  DrawingTime(Machine& machine, DrawingPace pace)
      : machine_(machine), paced_(pace == DrawingPace::PeriodPc), start_(machine.Now()) {}

  // `pixels` more were plotted: the time they took passes, as far as the machine lets it now.
  void Plotted(int64_t pixels) {
    if (!paced_) return;
    pixels_ += pixels;
    machine_.Service(WaitKind::Drawing, Due());
  }

  // Whether `pixels` more, drawn from now on, may be seen before their time has passed (drawn at
  // once, before anything else happens on the machine).
  bool SeenWhileDrawing(int64_t pixels) const {
    return machine_.ScreenSeenBy(paced_ ? DueAfter(pixels_ + pixels) : machine_.Now());
  }

  // Every pixel's time has passed.
  void Finish() {
    if (!paced_) return;
    const Micros due = Due();
    while (machine_.Now() < due) machine_.Service(WaitKind::Drawing, due);
  }

 private:
  // Counted from the start, so that no rounding adds up over thousands of lines.
  Micros Due() const { return DueAfter(pixels_); }
  Micros DueAfter(int64_t pixels) const { return start_ + pixels * 1'000'000 / kPeriodLinePixelsPerSecond; }

  Machine& machine_;
  bool paced_;
  Micros start_;
  int64_t pixels_ = 0;
};

}  // namespace tileeng
