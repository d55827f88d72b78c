// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "platform/display.h"
#include "platform/locations.h"
#include "platform/runtime_error.h"
#include "support/fake_machine.h"

namespace tileeng {
namespace {

// A SpriteImage whose pixel at (i, j) is first + j * w + i (low byte).
std::vector<uint8_t> MakeImage(int widthBits, int height, int first = 1) {
  const int w = widthBits / 8;
  std::vector<uint8_t> image{static_cast<uint8_t>(widthBits & 0xFF), static_cast<uint8_t>(widthBits >> 8),
                             static_cast<uint8_t>(height & 0xFF), static_cast<uint8_t>(height >> 8)};
  for (int k = 0; k < w * height; ++k) image.push_back(static_cast<uint8_t>(first + k));
  return image;
}

class PutImageTest : public ::testing::Test {
 protected:
  uint8_t At(int x, int y) const { return hardware.screen[y * kScreenWidth + x]; }

  // Expects error 5 from the image put and an unchanged screen.
  void ExpectRefused(int16_t x, int16_t y, const std::vector<uint8_t>& image) {
    const auto before = hardware.screen;
    try {
      display.PutImage(x, y, image, BlitAction::Copy);
      ADD_FAILURE() << "drawn at (" << x << "," << y << ")";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code(), kIllegalFunctionCall);
      EXPECT_EQ(e.where().segment, loc::kPutImage.segment);
      EXPECT_EQ(e.where().offset, loc::kPutImage.offset);
    }
    EXPECT_EQ(hardware.screen, before);
  }

  Hardware hardware;
  testing::FakeMachine machine{hardware};
  Display display{hardware, machine};
};

TEST_F(PutImageTest, TileFitsInTheBottomRightCorner) {
  hardware.screen.fill(200);
  display.PutImage(304, 176, MakeImage(128, 16), BlitAction::Copy);
  EXPECT_EQ(At(304, 176), 1);
  EXPECT_EQ(At(319, 176), 16);
  EXPECT_EQ(At(304, 177), 17);
  EXPECT_EQ(At(319, 191), 0);  // pixel 255: (1 + 255) & 0xFF
  EXPECT_EQ(At(303, 176), 200);
  EXPECT_EQ(At(304, 192), 200);
  EXPECT_EQ(hardware.screen[kVisibleBytes], 200);
}

TEST_F(PutImageTest, RefusesImagesThatLeaveTheScreenOrAreEmpty) {
  hardware.screen.fill(33);
  const auto tile = MakeImage(128, 16);
  ExpectRefused(305, 176, tile);
  ExpectRefused(304, 185, tile);
  ExpectRefused(-1, 0, tile);
  ExpectRefused(0, -1, tile);
  ExpectRefused(0, 0, MakeImage(7, 16));   // 0 pixels wide
  ExpectRefused(0, 0, MakeImage(128, 0));  // no rows
  ExpectRefused(0, 0, {});
}

TEST_F(PutImageTest, RefusesASpanShorterThanItsPixels) {
  auto tile = MakeImage(128, 16);
  tile.pop_back();
  ExpectRefused(0, 0, tile);
}

TEST_F(PutImageTest, WidthIsCountedInBits) {
  // 16 bits is 2 pixels: the 32 pixel bytes make 16 rows of 2.
  display.PutImage(10, 10, MakeImage(16, 16), BlitAction::Copy);
  EXPECT_EQ(At(10, 10), 1);
  EXPECT_EQ(At(11, 10), 2);
  EXPECT_EQ(At(12, 10), 0);
  EXPECT_EQ(At(10, 11), 3);
  EXPECT_EQ(At(11, 25), 32);
  EXPECT_EQ(At(10, 26), 0);
  // A remainder of bits is dropped: 23 bits is still 2 pixels.
  display.PutImage(100, 10, MakeImage(23, 1, 50), BlitAction::Copy);
  EXPECT_EQ(At(101, 10), 51);
  EXPECT_EQ(At(102, 10), 0);
}

TEST_F(PutImageTest, EachActionCombinesImageAndScreen) {
  struct Case {
    BlitAction action;
    uint8_t result;
  };
  constexpr uint8_t kScreen = 0xCA;
  constexpr uint8_t kImage = 0xAC;
  const Case cases[] = {
      {BlitAction::Or, 0xEE},   {BlitAction::And, 0x88}, {BlitAction::CopyInverted, 0x53},
      {BlitAction::Copy, 0xAC}, {BlitAction::Xor, 0x66},
  };
  for (const Case& c : cases) {
    hardware.screen.fill(kScreen);
    display.PutImage(0, 0, MakeImage(8, 1, kImage), c.action);
    EXPECT_EQ(At(0, 0), c.result) << static_cast<int>(c.action);
    EXPECT_EQ(At(1, 0), kScreen);
  }
}

uint8_t Combined(uint8_t screen, uint8_t image, BlitAction action) {
  switch (action) {
    case BlitAction::Or:
      return static_cast<uint8_t>(screen | image);
    case BlitAction::And:
      return static_cast<uint8_t>(screen & image);
    case BlitAction::CopyInverted:
      return static_cast<uint8_t>(~image);
    case BlitAction::Copy:
      return image;
    case BlitAction::Xor:
      return static_cast<uint8_t>(screen ^ image);
  }
  return 0;
}

TEST_F(PutImageTest, EveryActionAndSizeMatchesThePixelByPixelResult) {
  // Tiles, 16-wide strips, and widths that end in part of an 8-pixel step.
  const int sizes[][2] = {{16, 16}, {16, 3}, {16, 17}, {1, 1}, {7, 2}, {8, 5}, {11, 16}, {24, 9}, {320, 2}};
  const BlitAction actions[] = {BlitAction::Or, BlitAction::And, BlitAction::CopyInverted, BlitAction::Copy,
                                BlitAction::Xor};
  for (const auto& size : sizes) {
    const int w = size[0];
    const int h = size[1];
    const auto image = MakeImage(8 * w, h, 3 * w + h);
    const int16_t x = static_cast<int16_t>(kScreenWidth - w);
    const int16_t y = 7;
    for (BlitAction action : actions) {
      for (int k = 0; k < kScreenMemoryBytes; ++k) hardware.screen[k] = static_cast<uint8_t>(k * 7 + k / 256);
      auto expected = hardware.screen;
      for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
          uint8_t& pixel = expected[(y + j) * kScreenWidth + x + i];
          pixel = Combined(pixel, image[4 + j * w + i], action);
        }
      display.PutImage(x, y, image, action);
      EXPECT_EQ(hardware.screen, expected) << w << "x" << h << " action " << static_cast<int>(action);
    }
  }
}

TEST_F(PutImageTest, AnImageInScreenMemoryIsReadAsThePutGoes) {
  // The image's header and pixels sit at the start of row 0 and the put lands one pixel to the
  // right of its first pixel: each pixel copied is the one just written.
  for (int k = 0; k < kScreenWidth; ++k) hardware.screen[k] = static_cast<uint8_t>(k);
  hardware.screen[0] = 128;  // 16 pixels wide
  hardware.screen[1] = 0;
  hardware.screen[2] = 1;  // one row
  hardware.screen[3] = 0;
  display.PutImage(5, 0, std::span<const uint8_t>(hardware.screen.data(), 20), BlitAction::Copy);
  for (int x = 5; x < 21; ++x) EXPECT_EQ(At(x, 0), 4) << x;
  EXPECT_EQ(At(21, 0), 21);
}

TEST_F(PutImageTest, HeroMaskThenPicture) {
  // Mask 255 keeps the background, 0 clears it; picture 0 keeps what the mask left.
  hardware.screen.fill(77);
  const std::vector<uint8_t> mask{16, 0, 1, 0, 255, 0};
  const std::vector<uint8_t> picture{16, 0, 1, 0, 0, 42};
  display.PutImage(0, 0, mask, BlitAction::And);
  display.PutImage(0, 0, picture, BlitAction::Or);
  EXPECT_EQ(At(0, 0), 77);
  EXPECT_EQ(At(1, 0), 42);
}

}  // namespace
}  // namespace tileeng
