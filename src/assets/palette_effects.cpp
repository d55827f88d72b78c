// SPDX-License-Identifier: GPL-2.0-or-later
#include "assets/palette_effects.h"

#include <cmath>
#include <cstdlib>

namespace tileeng {

namespace {

constexpr uint8_t kRetraceBit = 0x08;

bool InRetrace(Display& display) { return (display.ReadInputStatus() & kRetraceBit) != 0; }

uint8_t LowByte(int value) { return static_cast<uint8_t>(value & 0xFF); }

// num / den rounded to nearest, halves to even; den > 0.
int64_t DivideRoundHalfEven(int64_t num, int64_t den) {
  int64_t q = num / den;
  int64_t r = num % den;
  if (r < 0) {
    q -= 1;
    r += den;
  }
  if (2 * r > den || (2 * r == den && q % 2 != 0)) q += 1;
  return q;
}

// Below this a numerator is exact as a double, and the quotient's rounding error (at most
// |num / steps| * 2^-53) stays under the 1 / (2 * steps) by which a quotient that is not a
// half misses the nearest half: the double quotient rounds to the same integer.
constexpr int64_t kExactInDouble = int64_t{1} << 52;

// The numerator of FadeValue: the exact value (S * steps + (T - S) * n) / steps, rounded once.
int64_t FadeNumerator(int stored, int target, int n, int steps) {
  return int64_t{stored} * steps + int64_t{target - stored} * n;
}

// FadeValue for a numerator within kExactInDouble and steps > 0. lrint rounds halves to even in
// the default rounding mode, which the program keeps.
int DoubleFadeValue(int stored, int target, int n, int steps) {
  const double num = static_cast<double>(FadeNumerator(stored, target, n, steps));
  return static_cast<int>(std::lrint(num / steps));
}

// Whether every numerator of a frame from stored components (0 to 255) to `target` lies within
// kExactInDouble.
bool FrameFitsInDouble(const std::array<int, 3>& target, int n, int steps) {
  if (steps <= 0) return false;
  for (int t : target) {
    const int64_t most = 255 * int64_t{steps} + (std::abs(int64_t{t}) + 255) * std::abs(int64_t{n});
    if (most >= kExactInDouble) return false;
  }
  return true;
}

// Steps 0 would divide by zero; it fades as steps 1 (one frame of each end).
int FrameLimit(int16_t steps) { return steps == 0 ? 1 : steps; }

}  // namespace

int FadeValue(int stored, int target, int n, int steps) {
  const int64_t num = FadeNumerator(stored, target, n, steps);
  if (steps > 0 && num > -kExactInDouble && num < kExactInDouble) return DoubleFadeValue(stored, target, n, steps);
  if (stored == target) return target;
  return static_cast<int>(DivideRoundHalfEven(num, steps));
}

void WriteFadeFrame(Display& display, const PaletteStore& store, const std::array<int, 3>& target, int n, int steps) {
  std::array<uint8_t, 3 * 256> frame;
  auto next = frame.begin();
  if (FrameFitsInDouble(target, n, steps)) {
    for (const auto& colour : store)
      for (int c = 0; c < 3; ++c) *next++ = LowByte(DoubleFadeValue(colour[c], target[c], n, steps));
  } else {
    for (const auto& colour : store)
      for (int c = 0; c < 3; ++c) *next++ = LowByte(FadeValue(colour[c], target[c], n, steps));
  }
  display.SetDacWriteIndex(0);
  display.WriteDacData(frame);
}

void CapturePalette(Display& display, PaletteStore& store) {
  display.SetDacReadIndex(0);
  for (auto& colour : store)
    for (auto& component : colour) component = display.ReadDacData();
}

void FadeToColour(Display& display, const PaletteStore& store, DacColour colour, int16_t steps) {
  const std::array<int, 3> target = {colour.red, colour.green, colour.blue};
  const int limit = FrameLimit(steps);
  for (int n = 0; n <= limit; ++n) {
    WriteFadeFrame(display, store, target, n, limit);
    WaitFrame(display);
  }
  for (int i = 0; i < 256; ++i) {
    display.SetDacWriteIndex(static_cast<uint8_t>(i));
    for (int c = 0; c < 3; ++c) display.WriteDacData(LowByte(target[c]));
  }
  WaitFrame(display);
}

void FadeFromColour(Display& display, const PaletteStore& store, DacColour colour, int16_t steps) {
  const std::array<int, 3> target = {colour.red, colour.green, colour.blue};
  const int limit = FrameLimit(steps);
  for (int n = limit; n >= 0; --n) {
    WriteFadeFrame(display, store, target, n, limit);
    WaitFrame(display);
  }
  for (int i = 0; i < 256; ++i) {
    display.SetDacWriteIndex(static_cast<uint8_t>(i));
    for (uint8_t component : store[i]) display.WriteDacData(component);
  }
  WaitFrame(display);
}

void WaitFrame(Display& display) {
  while (!InRetrace(display)) {
  }
  while (InRetrace(display)) {
  }
}

void WaitRetraces(Display& display, int16_t count) {
  for (int i = 0; i < count; ++i) {
    while (InRetrace(display)) {
    }
    while (!InRetrace(display)) {
    }
  }
}

}  // namespace tileeng
