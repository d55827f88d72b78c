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

TEST_F(PaletteEffectsTest, FadeToColourSendsTheWholePaletteFromTheStoreEveryFrame) {
  store[0] = {10, 0, 33};
  hardware.dac.rgb.fill(7);  // replaced by the store in the first frame
  FadeToColour(display, store, 0, 5, 33, 20);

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
      {false, 1, "TSS"},  // one black frame, then the store, then the final pass
      {true, 1, "STT"},
      {true, 0, "STT"},   // a steps of 0 fades as a steps of 1
      {false, 0, "TSS"},
      {true, -3, "T"},    // no frame: straight to the end colours
      {false, -1, "S"},
  };
  for (const Case& c : cases) {
    frames.clear();
    if (c.toColour) FadeToColour(display, store, 1, 2, 3, c.steps);
    else FadeFromColour(display, store, 1, 2, 3, c.steps);
    std::string seen;
    for (const Rgb& f : frames) seen += f == StoreRgb() ? 'S' : f == Solid(1, 2, 3) ? 'T' : '?';
    EXPECT_EQ(seen, c.frames) << "toColour " << c.toColour << " steps " << c.steps;
    EXPECT_EQ(hardware.dac.rgb, c.toColour ? Solid(1, 2, 3) : StoreRgb());
  }
}

TEST_F(PaletteEffectsTest, AFadeLastsStepsPlusTwoRetracePeriods) {
  machine.Advance(kRetraceActive);  // just after a retrace
  const Micros start = machine.Now();
  FadeToColour(display, store, 0, 0, 0, 200);
  EXPECT_NEAR(static_cast<double>(machine.Now() - start), 202.0 * kRefreshPeriod, 1000.0);
}

TEST_F(PaletteEffectsTest, RetraceWaitsEndAtTheirOwnEdges) {
  struct Case {
    Micros start;
    int16_t count;  // -1: a frame wait
    Micros end;
  };
  const Case cases[] = {
      {kRetraceActive, 10, 10 * kRefreshPeriod},           // at the start of the 10th retrace
      {kRefreshPeriod + 100, 10, 11 * kRefreshPeriod},     // the one in progress does not count
      {100, -1, kRetraceActive},                           // frame wait: the end of this retrace
      {kRetraceActive, -1, kRefreshPeriod + kRetraceActive},
  };
  for (const Case& c : cases) {
    Hardware hw;
    testing::FakeMachine m{hw};
    Display d{hw, m};
    m.Advance(c.start);
    if (c.count < 0) WaitFrame(d);
    else WaitRetraces(d, c.count);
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
