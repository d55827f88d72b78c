// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/screen_image.h"
#include "window/picture_layout.h"
#include "window/picture_scaler.h"

namespace tileeng {
namespace {

// A screen whose neighbouring pixels all differ and a DAC of distinct colours, so that any
// pixel taken from the wrong place or through the wrong entry shows.
Hardware Patterned() {
  Hardware hardware;
  for (int i = 0; i < kScreenMemoryBytes; ++i) hardware.screen[i] = static_cast<uint8_t>((i * 7 + i / 320 * 13) & 0xFF);
  for (int i = 0; i < 768; ++i) hardware.dac.rgb[i] = static_cast<uint8_t>((i * 5 + i / 3) % 64);
  return hardware;
}

// Each output pixel by itself: its screen pixel through the DAC, or colour 0 outside the picture.
uint32_t Expected(const Hardware& hardware, const std::array<uint32_t, 256>& colours, const PictureRect& picture, int x,
                  int y) {
  const int dx = x - picture.x, dy = y - picture.y;
  if (dx < 0 || dy < 0 || dx >= picture.width || dy >= picture.height) return colours[0];
  const int sx = dx * kScreenWidth / picture.width, sy = dy * kScreenHeight / picture.height;
  return colours[hardware.screen[sy * kScreenWidth + sx]];
}

struct Case {
  const char* what;
  int width, height;
  bool squarePixels, integerScaling;
};
constexpr Case kCases[] = {
    {"default window: x3 across, rows 4 and 3", 960, 720, false, false},
    {"x4 across, rows 5 and 4", 1280, 960, false, false},
    {"full HD full screen: x4.5 across, bars left and right", 1920, 1080, false, false},
    {"odd size: bars above and below", 1001, 900, false, false},
    {"integer 3 x 3 with bars", 960, 720, false, true},
    {"integer 5 x 6", 1600, 1200, false, true},
    {"square pixels x2 exactly", 640, 400, true, false},
    {"x6 across", 1920, 1200, true, false},
    {"x7 across: no whole-factor routine", 2240, 1400, true, false},
    {"x4.5 across filling the width: the last column's run ends the row", 1440, 1080, false, false},
    {"x3.125 across, no bars at all", 1000, 750, false, false},
    {"x1.5 across: runs of 1 and 2", 480, 360, false, false},
    {"x7.5 across: runs longer than any routine's", 2400, 1800, false, false},
    {"a picture of no height: bars only", 1920, 0, false, false},
    {"smaller than the screen: columns and rows dropped", 320, 200, false, false},
};

TEST(WindowPictureScaler, EveryOutputPixelIsItsScreenPixelThroughTheDac) {
  const Hardware hardware = Patterned();
  PictureScaler scaler;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const PictureRect picture = FitPicture(c.width, c.height, c.squarePixels, c.integerScaling);
    // Rows wider than the image, as a window surface's may be; the gap must stay untouched.
    const int stride = c.width + 3;
    std::vector<uint32_t> pixels(std::size_t(stride) * c.height, 0x12345678u);
    scaler.Scale(hardware, picture, {pixels.data(), c.width, c.height, std::size_t(stride) * sizeof(uint32_t)});
    const std::array<uint32_t, 256> colours = DacToArgbTable(hardware.dac);
    int wrong = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < stride; ++x) {
        const uint32_t want = x < c.width ? Expected(hardware, colours, picture, x, y) : 0x12345678u;
        if (pixels[std::size_t(y) * stride + x] != want && ++wrong <= 3) ADD_FAILURE() << "at " << x << "," << y;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// The picture as its distinct rows shows the same pixels, row for row, as the whole picture,
// from no more rows than the screen's and the bars' one.
TEST(WindowPictureScaler, TheDistinctRowsShowTheWholePicture) {
  Hardware hardware = Patterned();
  PictureScaler scaler;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const PictureRect picture = FitPicture(c.width, c.height, c.squarePixels, c.integerScaling);
    std::vector<uint32_t> whole(std::size_t(c.width) * c.height);
    const int stride = c.width + 3;
    std::vector<uint32_t> rows(std::size_t(stride) * PictureScaler::kMostDistinctRows, 0x12345678u);
    std::vector<uint16_t> shownFrom;
    // Each case with another DAC: what one picture leaves behind must not show in the next.
    for (uint8_t& component : hardware.dac.rgb) component = static_cast<uint8_t>((component + 11) % 64);
    scaler.Scale(hardware, picture, {whole.data(), c.width, c.height, std::size_t(c.width) * sizeof(uint32_t)});
    scaler.ScaleRows(hardware, picture, c.height,
                     {rows.data(), c.width, PictureScaler::kMostDistinctRows, std::size_t(stride) * sizeof(uint32_t)},
                     &shownFrom);
    ASSERT_EQ(shownFrom.size(), std::size_t(c.height));
    int wrong = 0;
    for (int y = 0; y < c.height; ++y) {
      ASSERT_LT(shownFrom[y], PictureScaler::kMostDistinctRows);
      const uint32_t* row = rows.data() + std::size_t(shownFrom[y]) * stride;
      for (int x = 0; x < c.width; ++x) {
        if (row[x] != whole[std::size_t(y) * c.width + x] && ++wrong <= 3) ADD_FAILURE() << "at " << x << "," << y;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(WindowPictureScaler, ANewDacColourIsShownWithoutAnyScreenWrite) {
  Hardware hardware = Patterned();
  PictureScaler scaler;
  const PictureRect picture = FitPicture(960, 720, false, false);
  std::vector<uint32_t> pixels(960 * 720);
  const OutputImage out{pixels.data(), 960, 720, 960 * sizeof(uint32_t)};
  scaler.Scale(hardware, picture, out);
  const uint8_t index = hardware.screen[0];
  hardware.dac.rgb[3 * index] = 63;
  hardware.dac.rgb[3 * index + 1] = 0;
  hardware.dac.rgb[3 * index + 2] = 32;
  scaler.Scale(hardware, picture, out);
  EXPECT_EQ(pixels[0], 0xFFFF0082u);
}

}  // namespace
}  // namespace tileeng
