// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "platform/display.h"
#include "platform/locations.h"
#include "platform/runtime_error.h"
#include "raised_error.h"
#include "support/fake_machine.h"

namespace tileeng {
namespace {

// Checks the palette registers of the emulated VGA, the resets made by mode changes and screen
// clearing, and single-byte reads of memory. Palette data passes through a write counter and a
// separate read counter, each made of an entry and a component, which the tests move through
// Display and then inspect in Hardware. Setting an index must come before the data, since it
// decides where the bytes go. Larger writes are compared with the same bytes written one by one.
class DacTest : public ::testing::Test {
 protected:
  uint8_t Component(int entry, int component) const { return hardware.dac.rgb[3 * entry + component]; }

  Hardware hardware;
  testing::FakeMachine machine{hardware};
  Display display{hardware, machine};
};

TEST_F(DacTest, WriteKeepsTheLowSixBits) {
  display.SetDacWriteIndex(29);
  // Values are masked, not clamped: 70 is 64 + 6 and is stored as 6, while 255 keeps its low six
  // bits, 63.
  display.WriteDacData(70);
  display.WriteDacData(255);
  display.WriteDacData(63);
  EXPECT_EQ(Component(29, 0), 6);
  EXPECT_EQ(Component(29, 1), 63);
  EXPECT_EQ(Component(29, 2), 63);
}

TEST_F(DacTest, WriteIndexAdvancesAfterBlueAndWraps) {
  display.SetDacWriteIndex(255);
  // The first three values fill red, green and blue of entry 255. The fourth wraps to red of entry
  // 0, which leaves the counter at entry 0, component 1.
  for (int v : {1, 2, 3, 4}) display.WriteDacData(static_cast<uint8_t>(v));
  EXPECT_EQ(Component(255, 0), 1);
  EXPECT_EQ(Component(255, 2), 3);
  EXPECT_EQ(Component(0, 0), 4);
  EXPECT_EQ(hardware.dac.writeIndex, 0);
  EXPECT_EQ(hardware.dac.writeComponent, 1);
}

TEST(DacBlockWrite, IsTheSameAsThatManySingleWrites) {
  struct Case {
    uint8_t index;
    int startComponent;  // single writes before the block
    int count;
  };
  // The cases cover a full palette (768 = 256 x 3), an empty block, starts in the middle of an
  // entry, and wrapping. {255, 1, 9} ends entry 255 with two bytes, fills entries 0 and 1 with six
  // and puts the last in red of entry 2. 1600 bytes go round more than twice, so later values must
  // overwrite earlier ones.
  const Case cases[] = {{0, 0, 768}, {0, 0, 0}, {200, 2, 1}, {10, 1, 100}, {255, 1, 9}, {3, 0, 1600}};
  for (const Case& c : cases) {
    std::vector<uint8_t> values(static_cast<std::size_t>(c.count));
    // Neighbouring values differ and many exceed 63, such as 5, 42, 79, so a byte out of place or
    // left unmasked changes the result.
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<uint8_t>(i * 37 + 5);
    Hardware block;
    Hardware single;
    testing::FakeMachine blockMachine{block};
    testing::FakeMachine singleMachine{single};
    Display blockDisplay{block, blockMachine};
    Display singleDisplay{single, singleMachine};
    for (Display* d : {&blockDisplay, &singleDisplay}) {
      d->SetDacWriteIndex(c.index);
      // Setting an index always restarts at red, so these filler bytes are the way to make the
      // block begin at green or blue.
      for (int k = 0; k < c.startComponent; ++k) d->WriteDacData(uint8_t{77});
    }
    blockDisplay.WriteDacData(values);
    for (uint8_t v : values) singleDisplay.WriteDacData(v);
    EXPECT_EQ(block.dac.rgb, single.dac.rgb) << int{c.index} << "/" << c.count;
    EXPECT_EQ(block.dac.writeIndex, single.dac.writeIndex) << int{c.index} << "/" << c.count;
    EXPECT_EQ(block.dac.writeComponent, single.dac.writeComponent) << int{c.index} << "/" << c.count;
  }
}

TEST_F(DacTest, SettingAnIndexRestartsAtRed) {
  display.SetDacWriteIndex(5);
  display.WriteDacData(9);
  // Entry 5 has only its red so far. The new index drops the unfinished position: 10 goes to red
  // of entry 6, and green of entry 5 stays 0.
  display.SetDacWriteIndex(6);
  display.WriteDacData(10);
  EXPECT_EQ(Component(5, 0), 9);
  EXPECT_EQ(Component(6, 0), 10);
  EXPECT_EQ(Component(5, 1), 0);
}

TEST_F(DacTest, ReadCounterAdvancesLikeWriteAndIndependently) {
  for (int i = 0; i < 768; ++i) hardware.dac.rgb[i] = static_cast<uint8_t>(i % 64);
  display.SetDacReadIndex(255);
  display.SetDacWriteIndex(10);
  // Entry 255 begins at byte 3 x 255 = 765, so the reads give 61, 62 and 63 before wrapping to
  // byte 0.
  EXPECT_EQ(display.ReadDacData(), 765 % 64);
  display.WriteDacData(1);  // does not move the read counter
  EXPECT_EQ(display.ReadDacData(), 766 % 64);
  EXPECT_EQ(display.ReadDacData(), 767 % 64);
  EXPECT_EQ(display.ReadDacData(), 0);  // wrapped to entry 0, red
  EXPECT_EQ(hardware.dac.readIndex, 0);
  EXPECT_EQ(hardware.dac.writeIndex, 10);
  EXPECT_EQ(hardware.dac.writeComponent, 1);
}

TEST_F(DacTest, GraphicsModeResetsScreenPaletteAndCursor) {
  hardware.screen.fill(7);
  hardware.dac.rgb.fill(1);
  hardware.dac.writeIndex = 3;
  hardware.dac.writeComponent = 2;
  hardware.dac.readIndex = 4;
  hardware.dac.readComponent = 1;
  display.SetTextCursor(9, 9);

  display.SetGraphicsMode();
  EXPECT_EQ(machine.graphicsEntered, 1);
  EXPECT_TRUE(hardware.graphicsMode);
  // The mode change clears all of screen memory, including the bytes past the visible ones that
  // ClearScreen leaves alone.
  for (int i = 0; i < kScreenMemoryBytes; ++i) ASSERT_EQ(hardware.screen[i], 0) << i;
  EXPECT_EQ(hardware.dac.rgb, DefaultVgaPalette());
  EXPECT_EQ(hardware.dac.writeIndex, 0);
  EXPECT_EQ(hardware.dac.writeComponent, 0);
  EXPECT_EQ(hardware.dac.readIndex, 0);
  EXPECT_EQ(hardware.dac.readComponent, 0);
  EXPECT_EQ(display.CursorRow(), 1);
  EXPECT_EQ(display.CursorColumn(), 1);

  display.SetTextMode();
  EXPECT_EQ(machine.graphicsLeft, 1);
  EXPECT_FALSE(hardware.graphicsMode);
}

TEST_F(DacTest, ClearScreenKeepsHiddenBytesAndPalette) {
  hardware.screen.fill(7);
  hardware.dac.rgb.fill(5);
  display.SetTextCursor(9, 9);
  display.ClearScreen();
  // Only the first 320 x 200 = 64000 bytes are shown and cleared; the 7s after them must survive,
  // because a picture's palette is kept there.
  for (int i = 0; i < kScreenMemoryBytes; ++i) ASSERT_EQ(hardware.screen[i], i < kVisibleBytes ? 0 : 7) << i;
  EXPECT_EQ(hardware.dac.rgb[767], 5);
  EXPECT_EQ(display.CursorRow(), 1);
  EXPECT_EQ(display.CursorColumn(), 1);
}

TEST(DefaultPaletteTest, TextColoursGreysAndBlackTail) {
  const auto& p = DefaultVgaPalette();
  const uint8_t text[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
                               {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                               {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  const uint8_t greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) {
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(p[3 * i + c], text[i][c]) << "entry " << i;
      EXPECT_EQ(p[3 * (16 + i) + c], greys[i]) << "entry " << 16 + i;
    }
  }
  // 16 text colours, 16 greys and 216 wheel entries take up entries 0 to 247, so the black tail
  // starts at byte 3 x 248 = 744.
  for (int i = 3 * 248; i < 768; ++i) EXPECT_EQ(p[i], 0) << i;
  for (uint8_t v : p) EXPECT_LE(v, 63);
  // The wheel: 216 entries of which none is black.
  for (int e = 32; e < 248; ++e) {
    EXPECT_GT(p[3 * e] + p[3 * e + 1] + p[3 * e + 2], 0) << "entry " << e;
  }
}

// A picture's palette is read from the undisplayed bytes of ScreenMemory into the DAC.
TEST_F(DacTest, PeekByteReadsTheSelectedMemory) {
  hardware.screen[64000] = 0x2A;
  hardware.screen[65535] = 0x17;
  EXPECT_EQ(display.PeekByte(64000), 0x2A);  // ScreenMemory until another target is chosen
  EXPECT_EQ(display.PeekByte(65535), 0x17);
  const std::vector<uint8_t> buffer = {1, 2, 3};
  display.SetByteReadTarget(buffer);
  EXPECT_EQ(display.PeekByte(2), 3);
  // The buffer has 3 bytes, so offset 3 is the first outside it. The read raises an error that
  // carries the location of the peek, instead of falling back to the screen.
  auto error = testing::RaisedError([&] { display.PeekByte(3); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code(), kIllegalFunctionCall);
  EXPECT_EQ(error->where().offset, loc::kPeekByte.offset);
  // The target stays selected after the error, so the screen has to be chosen again before it can
  // be read.
  display.SetByteReadTarget(hardware.screen);
  EXPECT_EQ(display.PeekByte(64000), 0x2A);
}

}  // namespace
}  // namespace tileeng
