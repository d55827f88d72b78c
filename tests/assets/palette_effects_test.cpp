// SPDX-License-Identifier: GPL-2.0-or-later
#include "assets/palette_effects.h"

#include <gtest/gtest.h>

#include <vector>

#include "assets/observed_machine.h"

namespace tileeng {
namespace {

using testing::ObservedMachine;
using Rgb = std::array<uint8_t, 768>;

class PaletteEffectsTest : public ::testing::Test {
 protected:
  PaletteEffectsTest() {
    // A frame ends when a frame wait sees the retrace bit drop; the DAC then shows that frame.
    machine.observe = [this](WaitKind kind) {
      if (kind != WaitKind::Retrace) return;
      bool bit = RetraceBitAt(machine.Now());
      if (lastBit && !bit) frames.push_back(hardware.dac.rgb);
      lastBit = bit;
    };
    for (int i = 0; i < 256; ++i) store[i] = {static_cast<uint8_t>(i % 64), 63, static_cast<uint8_t>(i / 4)};
  }

  Rgb StoreRgb() const {
    Rgb rgb{};
    for (int i = 0; i < 256; ++i)
      for (int c = 0; c < 3; ++c) rgb[3 * i + c] = store[i][c];
    return rgb;
  }
  static Rgb Solid(uint8_t r, uint8_t g, uint8_t b) {
    Rgb rgb{};
    for (int i = 0; i < 256; ++i) rgb[3 * i] = r, rgb[3 * i + 1] = g, rgb[3 * i + 2] = b;
    return rgb;
  }

  Hardware hardware;
  ObservedMachine machine{hardware};
  Display display{hardware, machine};
  PaletteStore store{};
  std::vector<Rgb> frames;
  bool lastBit = false;
};

TEST(FadeValue, RoundsTheExactValueHalfToEven) {
  struct Case {
    int stored, target, steps;
    std::vector<int> values;  // n = 0 .. steps
  };
  const Case cases[] = {
      {10, 0, 20, {10, 10, 9, 8, 8, 8, 7, 6, 6, 6, 5, 4, 4, 4, 3, 2, 2, 2, 1, 0, 0}},
      {0, 5, 20, {0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5}},
      {33, 33, 3, {33, 33, 33, 33}},
      {7, 0, 2, {7, 4, 0}},  // 3.5 goes to 4: the whole value is rounded, not the step
  };
  for (const Case& c : cases)
    for (int n = 0; n <= c.steps; ++n)
      EXPECT_EQ(FadeValue(c.stored, c.target, n, c.steps), c.values[n])
          << c.stored << " -> " << c.target << " frame " << n;
}

// (S * steps + (T - S) * n) / steps rounded to nearest, halves to even, by integers alone.
int64_t ExactFade(int64_t stored, int64_t target, int64_t n, int64_t steps) {
  const int64_t num = stored * steps + (target - stored) * n;
  int64_t below = num / steps;
  if (num % steps != 0 && num < 0) --below;
  const int64_t twiceRest = 2 * (num - below * steps);
  if (twiceRest > steps || (twiceRest == steps && below % 2 != 0)) ++below;
  return below;
}

TEST(FadeValue, EqualsTheIntegerFormulaForEveryDacFade) {
  int64_t wrong = 0;
  for (int steps = 1; steps <= 256; ++steps)
    for (int stored = 0; stored < 64; ++stored)
      for (int target = 0; target < 64; ++target)
        for (int n = 0; n <= steps; ++n) {
          const int value = FadeValue(stored, target, n, steps);
          if (value != ExactFade(stored, target, n, steps) && ++wrong <= 5)
            ADD_FAILURE() << stored << " -> " << target << " frame " << n << " of " << steps << ": " << value;
        }
  EXPECT_EQ(wrong, 0);
}

TEST(FadeValue, EqualsTheIntegerFormulaForFarTargetsAndHugeNumerators) {
  const int stored[] = {0, 1, 63, 64, 255};
  const int targets[] = {-32768, -1000, -1, 319, 32767, 1 << 30};
  const int steps[] = {1, 2, 3, 32, 255, 32767, 1 << 22, 1 << 30};
  for (int s : stored)
    for (int t : targets)
      for (int k : steps)
        for (int n : {0, 1, k / 2, k - 1, k, k + 1, -1, -k, 3 * (k / 2)}) {
          EXPECT_EQ(FadeValue(s, t, n, k), static_cast<int>(ExactFade(s, t, n, k)))
              << s << " -> " << t << " frame " << n << " of " << k;
        }
  // Numerators past 2^53, which a double would not hold.
  EXPECT_EQ(FadeValue(0, (1 << 30) + 1, (1 << 30) + 1, 1),
            static_cast<int>(ExactFade(0, (1 << 30) + 1, (1 << 30) + 1, 1)));
  EXPECT_EQ(FadeValue(1 << 30, -(1 << 30), (1 << 30) - 1, 1 << 30),
            static_cast<int>(ExactFade(1 << 30, -(1 << 30), (1 << 30) - 1, 1 << 30)));
  EXPECT_EQ(FadeValue(1 << 30, (1 << 30) + 1, 3, (1 << 30) + 7),
            static_cast<int>(ExactFade(1 << 30, (1 << 30) + 1, 3, (1 << 30) + 7)));
}

TEST_F(PaletteEffectsTest, AFadeFrameSendsFadeValueOfEveryComponent) {
  struct Case {
    std::array<int, 3> target;
    int n, steps;
  };
  const Case cases[] = {
      {{0, 63, 5}, 17, 32},
      {{-32768, 32767, 100}, 5, 7},
      {{63, 0, 0}, 0, 1},
      {{1 << 30, 3, -(1 << 30)}, 1 << 22, 1 << 22},  // numerators past 2^52
      {{1 << 30, 1 << 30, 1 << 30}, 1 << 30, 3},
  };
  for (int i = 0; i < 256; ++i)
    store[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7)};
  for (const Case& c : cases) {
    display.SetDacWriteIndex(9);
    display.WriteDacData(uint8_t{1});
    WriteFadeFrame(display, store, c.target, c.n, c.steps);
    for (int i = 0; i < 256; ++i)
      for (int k = 0; k < 3; ++k)
        ASSERT_EQ(hardware.dac.rgb[3 * i + k], FadeValue(store[i][k], c.target[k], c.n, c.steps) & 0x3F)
            << "colour " << i << "." << k << " frame " << c.n << " of " << c.steps;
    EXPECT_EQ(hardware.dac.writeIndex, 0);
    EXPECT_EQ(hardware.dac.writeComponent, 0);
  }
}

// Every frame of fades of up to 40 steps (and frames past either end) to near and far targets,
// over a store of every DAC value in each channel.
TEST_F(PaletteEffectsTest, FadeFramesSendFadeValueForEveryDacValue) {
  for (int i = 0; i < 256; ++i)
    store[i] = {static_cast<uint8_t>(i % 64), static_cast<uint8_t>(63 - i % 64), static_cast<uint8_t>(i / 4)};
  int64_t wrong = 0;
  for (int steps = 1; steps <= 40; ++steps)
    for (int target : {-700, -1, 0, 1, 31, 62, 63, 64, 255, 32767})
      for (int n = -1; n <= steps + 1; ++n) {
        const std::array<int, 3> targets = {target, 63 - target, target / 2};
        WriteFadeFrame(display, store, targets, n, steps);
        for (int i = 0; i < 768; ++i) {
          const int expected = FadeValue(store[i / 3][i % 3], targets[i % 3], n, steps) & 0x3F;
          if (hardware.dac.rgb[i] != expected && ++wrong <= 5)
            ADD_FAILURE() << "component " << i << " to " << targets[i % 3] << " frame " << n << " of " << steps;
        }
      }
  EXPECT_EQ(wrong, 0);
}

TEST_F(PaletteEffectsTest, FadeToColourSendsTheWholePaletteFromTheStoreEveryFrame) {
  store[0] = {10, 0, 33};
  hardware.dac.rgb.fill(7);  // replaced by the store in the first frame
  FadeToColour(display, store, {0, 5, 33}, 20);

  const int red[] = {10, 10, 9, 8, 8, 8, 7, 6, 6, 6, 5, 4, 4, 4, 3, 2, 2, 2, 1, 0, 0};
  const int green[] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5};
  ASSERT_EQ(frames.size(), 22u);  // 21 frames and the final pass
  for (int n = 0; n <= 20; ++n) {
    EXPECT_EQ(frames[n][0], red[n]) << n;
    EXPECT_EQ(frames[n][1], green[n]) << n;
    EXPECT_EQ(frames[n][2], 33) << n;
  }
  EXPECT_EQ(frames[0], StoreRgb());
  EXPECT_EQ(frames[21], Solid(0, 5, 33));
  EXPECT_EQ(hardware.dac.rgb, Solid(0, 5, 33));
}

TEST_F(PaletteEffectsTest, FrameSequencesForShortAndDegenerateStepCounts) {
  struct Case {
    bool toColour;
    int16_t steps;
    const char* frames;  // S the store, T the solid colour
  };
  const Case cases[] = {
      {false, 1, "TSS"},                    // one black frame, then the store, then the final pass
      {true, 1, "STT"},  {true, 0, "STT"},  // a steps of 0 fades as a steps of 1
      {false, 0, "TSS"}, {true, -3, "T"},   // no frame: straight to the end colours
      {false, -1, "S"},
  };
  for (const Case& c : cases) {
    frames.clear();
    if (c.toColour)
      FadeToColour(display, store, {1, 2, 3}, c.steps);
    else
      FadeFromColour(display, store, {1, 2, 3}, c.steps);
    std::string seen;
    for (const Rgb& f : frames) seen += f == StoreRgb() ? 'S' : f == Solid(1, 2, 3) ? 'T' : '?';
    EXPECT_EQ(seen, c.frames) << "toColour " << c.toColour << " steps " << c.steps;
    EXPECT_EQ(hardware.dac.rgb, c.toColour ? Solid(1, 2, 3) : StoreRgb());
  }
}

TEST_F(PaletteEffectsTest, AFadeLastsStepsPlusTwoRetracePeriods) {
  machine.Advance(kRetraceActive);  // just after a retrace
  const Micros start = machine.Now();
  FadeToColour(display, store, kBlack, 200);
  EXPECT_NEAR(static_cast<double>(machine.Now() - start), 202.0 * kRefreshPeriod, 1000.0);
}

TEST_F(PaletteEffectsTest, RetraceWaitsEndAtTheirOwnEdges) {
  struct Case {
    Micros start;
    int16_t count;  // -1: a frame wait
    Micros end;
  };
  const Case cases[] = {
      {kRetraceActive, 10, 10 * kRefreshPeriod},        // at the start of the 10th retrace
      {kRefreshPeriod + 100, 10, 11 * kRefreshPeriod},  // the one in progress does not count
      {100, -1, kRetraceActive},                        // frame wait: the end of this retrace
      {kRetraceActive, -1, kRefreshPeriod + kRetraceActive},
  };
  for (const Case& c : cases) {
    Hardware hw;
    testing::FakeMachine m{hw};
    Display d{hw, m};
    m.Advance(c.start);
    if (c.count < 0)
      WaitFrame(d);
    else
      WaitRetraces(d, c.count);
    // The poll that sees the edge may let up to 1 ms pass after it.
    EXPECT_GE(m.Now(), c.end) << c.start << " " << c.count;
    EXPECT_LE(m.Now(), c.end + 1000) << c.start << " " << c.count;
  }
}

TEST_F(PaletteEffectsTest, WaitRetracesWithNoCountDoesNotPoll) {
  WaitRetraces(display, 0);
  WaitRetraces(display, -5);
  EXPECT_EQ(machine.serviceCalls, 0);
}

TEST_F(PaletteEffectsTest, CapturePaletteReadsAllColoursFromIndexZero) {
  for (int i = 0; i < 768; ++i) hardware.dac.rgb[i] = static_cast<uint8_t>((i * 5) % 64);
  display.SetDacReadIndex(77);
  (void)display.ReadDacData();
  CapturePalette(display, store);
  EXPECT_EQ(StoreRgb(), hardware.dac.rgb);
}

}  // namespace
}  // namespace tileeng
