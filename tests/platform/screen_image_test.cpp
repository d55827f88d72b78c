// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/screen_image.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/png_file.h"
#include "support/game_fixture.h"

namespace tileeng {
namespace {

// Checks how screen memory and the 6-bit DAC palette become pictures: RGB bytes, a table of ARGB
// colours and a PNG file. The fixture fills a Hardware with patterns, and the tests compare the
// conversions with the widened DAC values or with one another. Screen bytes are palette indices,
// so a colour is settled when the picture is made, not when the pixel is drawn.
TEST(WidenDacComponent, SpreadsSixBitsOverTheWholeByte) {
  EXPECT_EQ(WidenDacComponent(0), 0);
  EXPECT_EQ(WidenDacComponent(1), 4);
  // The values fit a shift by two with the top two bits repeated below: 16 is 010000, giving 64 +
  // 1 = 65, and 63 reaches the full 255.
  EXPECT_EQ(WidenDacComponent(16), 65);
  EXPECT_EQ(WidenDacComponent(32), 130);
  EXPECT_EQ(WidenDacComponent(42), 170);
  EXPECT_EQ(WidenDacComponent(63), 255);
  EXPECT_EQ(WidenDacComponent(64 + 63), 255) << "only the low six bits count";
}

class ScreenImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Red and blue repeat after 64 entries, but green has then moved by 16, so the 256 entries are
    // all different colours and a wrong index cannot pass unnoticed.
    for (int i = 0; i < 256; ++i) {
      hardware_.dac.rgb[3 * i] = static_cast<uint8_t>(i % 64);
      hardware_.dac.rgb[3 * i + 1] = static_cast<uint8_t>((i / 4) % 64);
      hardware_.dac.rgb[3 * i + 2] = static_cast<uint8_t>(63 - i % 64);
    }
    // The i / 320 term makes all visible rows differ; with i * 31 alone the picture would repeat
    // after four rows.
    for (int i = 0; i < kScreenMemoryBytes; ++i) hardware_.screen[i] = static_cast<uint8_t>(i * 31 + i / 320);
  }
  Hardware hardware_;
};

TEST_F(ScreenImageTest, RgbAndTheColourTableAgreeWithTheDacAtEveryPixel) {
  std::vector<uint8_t> rgb = ScreenToRgb24(hardware_);
  ASSERT_EQ(rgb.size(), 320u * 200u * 3u);
  const std::array<uint32_t, 256> colours = DacToArgbTable(hardware_.dac);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const int index = hardware_.screen[y * 320 + x];
      const size_t at = static_cast<size_t>(y * 320 + x) * 3;
      for (int c = 0; c < 3; ++c)
        ASSERT_EQ(rgb[at + c], WidenDacComponent(hardware_.dac.rgb[3 * index + c])) << x << "," << y;
      ASSERT_EQ(colours[index], 0xFF000000u | uint32_t{rgb[at]} << 16 | uint32_t{rgb[at + 1]} << 8 | rgb[at + 2]);
    }
}

TEST_F(ScreenImageTest, ADacChangeRecoloursPixelsAlreadyDrawn) {
  hardware_.screen[0] = 29;
  hardware_.dac.rgb[3 * 29] = 63;
  hardware_.dac.rgb[3 * 29 + 1] = 0;
  hardware_.dac.rgb[3 * 29 + 2] = 32;
  // 63, 0 and 32 widen to FF, 00 and 82, below an opaque alpha byte.
  EXPECT_EQ(DacToArgbTable(hardware_.dac)[29], 0xFFFF0082u);
  std::vector<uint8_t> rgb = ScreenToRgb24(hardware_);
  EXPECT_EQ(rgb[0], 255);
  EXPECT_EQ(rgb[1], 0);
  EXPECT_EQ(rgb[2], 130);
}

TEST_F(ScreenImageTest, PngHoldsTheVisibleScreenOnly) {
  testing::TempDir dir;
  Status written = WriteScreenPng(dir.path() / "shot.png", hardware_);
  ASSERT_TRUE(written) << written.error().message;
  auto image = ReadPng(dir.path() / "shot.png");
  ASSERT_TRUE(image) << image.error().message;
  EXPECT_EQ(image->width, 320);
  EXPECT_EQ(image->height, 200);
  EXPECT_FALSE(image->indexed);
  // The 64,000 visible pixels are compared as RGB, so the rest of the 65,536 bytes of screen
  // memory must stay out of the file.
  EXPECT_EQ(image->pixels, ScreenToRgb24(hardware_));
}

}  // namespace
}  // namespace tileeng
