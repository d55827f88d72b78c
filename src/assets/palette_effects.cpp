// SPDX-License-Identifier: GPL-2.0-or-later
#include "assets/palette_effects.h"

#include <cmath>
#include <cstdlib>

namespace tileeng {

namespace {

constexpr uint8_t kRetraceBit = 0x08;

bool InRetrace(Display& display) { return (display.ReadInputStatus() & kRetraceBit) != 0; }

uint8_t LowByte(int value) { return static_cast<uint8_t>(value & 0xFF); }

// num / den rounded down, and the rest, 0 to den - 1; den > 0.
int64_t FloorDivide(int64_t num, int64_t den, int64_t& rest) {
  int64_t q = num / den;
  rest = num % den;
  if (rest < 0) {
    q -= 1;
    rest += den;
  }
  return q;
}

// Whether q + rest / den (0 <= rest < den) rounds to q + 1: past the half, or on it with q odd.
bool RoundsUp(int64_t q, int64_t rest, int64_t den) { return 2 * rest > den || (2 * rest == den && q % 2 != 0); }

// num / den rounded to nearest, halves to even; den > 0.
int64_t DivideRoundHalfEven(int64_t num, int64_t den) {
  int64_t rest = 0;
  const int64_t q = FloorDivide(num, den, rest);
  return RoundsUp(q, rest, den) ? q + 1 : q;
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

// The largest stored component the DAC gives back: a fade frame works out each channel's 64
// values once.
constexpr int kDacValues = 64;

// FadeValue(s, target, n, steps) for s = 0 to 63, steps > 0, by integers alone: the numerator
// target * n + s * (steps - n) moves on by steps - n from one s to the next, so its quotient and
// rest by steps move on by fixed amounts.
std::array<uint8_t, kDacValues> FadedDacValues(int target, int n, int steps) {
  std::array<uint8_t, kDacValues> values;
  int64_t rest = 0;
  int64_t stepRest = 0;
  int64_t quotient = FloorDivide(int64_t{target} * n, steps, rest);
  const int64_t stepQuotient = FloorDivide(int64_t{steps} - n, steps, stepRest);
  for (auto& value : values) {
    value = static_cast<uint8_t>((RoundsUp(quotient, rest, steps) ? quotient + 1 : quotient) & 0xFF);
    quotient += stepQuotient;
    rest += stepRest;
    if (rest >= steps) {
      rest -= steps;
      quotient += 1;
    }
  }
  return values;
}

// Colour i, component c, set to component(i, c) for every colour, from colour 0 on as one block
// of writes.
template <typename Component>
void SetEveryColour(Display& display, Component component) {
  std::array<uint8_t, 3 * 256> colours;
  for (int i = 0; i < 256; ++i)
    for (int c = 0; c < 3; ++c) colours[3 * i + c] = component(i, c);
  display.SetDacWriteIndex(0);
  display.WriteDacData(colours);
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
  // A grey target (black, white) fades every channel alike.
  std::array<std::array<uint8_t, kDacValues>, 3> faded;
  faded[0] = FadedDacValues(target[0], n, steps);
  for (int c = 1; c < 3; ++c) faded[c] = target[c] == target[0] ? faded[0] : FadedDacValues(target[c], n, steps);
  const auto value = [&](int c, uint8_t stored) {
    return stored < kDacValues ? faded[c][stored] : LowByte(FadeValue(stored, target[c], n, steps));
  };
  std::array<uint8_t, 3 * 256> frame;
  auto next = frame.begin();
  for (const auto& colour : store) {
    *next++ = value(0, colour[0]);
    *next++ = value(1, colour[1]);
    *next++ = value(2, colour[2]);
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
  SetEveryColour(display, [&](int, int c) { return LowByte(target[c]); });
  WaitFrame(display);
}

void FadeFromColour(Display& display, const PaletteStore& store, DacColour colour, int16_t steps) {
  const std::array<int, 3> target = {colour.red, colour.green, colour.blue};
  const int limit = FrameLimit(steps);
  for (int n = limit; n >= 0; --n) {
    WriteFadeFrame(display, store, target, n, limit);
    WaitFrame(display);
  }
  SetEveryColour(display, [&](int i, int c) { return store[i][c]; });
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
