// SPDX-License-Identifier: GPL-2.0-or-later
// The image put: a SpriteImage combined with the screen under it, never clipped.
#include <cstring>
#include <functional>
#include <type_traits>

#include "platform/display.h"
#include "platform/locations.h"
#include "platform/runtime_error.h"

namespace tileeng {
namespace {

constexpr std::size_t kImageHeaderBytes = 4;
// Every image of the game is 16 x 16 pixels: those get loops of fixed length.
constexpr int kTileWidth = 16;
constexpr int kTileHeight = 16;

int ReadWord(std::span<const uint8_t> bytes, std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); }

// The combining actions as operations on 8 pixels at once; the same operation on one pixel
// widened to 64 bits gives that pixel in its low byte.
struct OrPixels {
  uint64_t operator()(uint64_t screen, uint64_t image) const { return screen | image; }
};
struct AndPixels {
  uint64_t operator()(uint64_t screen, uint64_t image) const { return screen & image; }
};
struct CopyInvertedPixels {
  uint64_t operator()(uint64_t, uint64_t image) const { return ~image; }
};
struct CopyPixels {
  uint64_t operator()(uint64_t, uint64_t image) const { return image; }
};
struct XorPixels {
  uint64_t operator()(uint64_t screen, uint64_t image) const { return screen ^ image; }
};

template <typename Combine>
uint8_t CombinePixel(uint8_t screen, uint8_t image, Combine combine) {
  return static_cast<uint8_t>(combine(uint64_t{screen}, uint64_t{image}) & 0xFF);
}

// One row of `width` pixels (kWidth when it is not 0): a copy as one move, the other actions
// 8 pixels a step, then the rest one by one. Screen and image must not overlap.
template <int kWidth, typename Combine>
void PutRow(uint8_t* screen, const uint8_t* pixels, int width, Combine combine) {
  const int w = kWidth != 0 ? kWidth : width;
  if constexpr (std::is_same_v<Combine, CopyPixels>) {
    std::memcpy(screen, pixels, std::size_t(w));
  } else {
    int i = 0;
    for (; i + 8 <= w; i += 8) {
      uint64_t under;
      uint64_t over;
      std::memcpy(&under, screen + i, sizeof under);
      std::memcpy(&over, pixels + i, sizeof over);
      const uint64_t result = combine(under, over);
      std::memcpy(screen + i, &result, sizeof result);
    }
    for (; i < w; ++i) screen[i] = CombinePixel(screen[i], pixels[i], combine);
  }
}

// A 16 x 16 image: the rows unrolled, so a copy is 16 fixed-size moves.
template <typename Combine>
void PutTile(uint8_t* screen, const uint8_t* pixels, Combine combine) {
#pragma GCC unroll 16
  for (int j = 0; j < kTileHeight; ++j)
    PutRow<kTileWidth>(screen + j * kScreenWidth, pixels + j * kTileWidth, kTileWidth, combine);
}

template <int kWidth, typename Combine>
void PutRows(uint8_t* screen, const uint8_t* pixels, int w, int h, Combine combine) {
  for (int j = 0; j < h; ++j, screen += kScreenWidth, pixels += w) PutRow<kWidth>(screen, pixels, w, combine);
}

// Pixel by pixel in screen order: the order of reads and writes shows when the image bytes lie
// in screen memory themselves.
template <typename Combine>
void PutPixels(uint8_t* screen, const uint8_t* pixels, int w, int h, Combine combine) {
  for (int j = 0; j < h; ++j, screen += kScreenWidth, pixels += w)
    for (int i = 0; i < w; ++i) screen[i] = CombinePixel(screen[i], pixels[i], combine);
}

// Whether any of the `count` pixels lies in `memory`.
bool Overlaps(std::span<const uint8_t> memory, const uint8_t* pixels, std::size_t count) {
  const std::less<const uint8_t*> before;
  return before(pixels, memory.data() + memory.size()) && before(memory.data(), pixels + count);
}

template <typename Combine>
void Put(std::span<const uint8_t> memory, uint8_t* screen, const uint8_t* pixels, int w, int h, Combine combine) {
  if (Overlaps(memory, pixels, std::size_t(w) * std::size_t(h))) {
    PutPixels(screen, pixels, w, h, combine);
  } else if (w == kTileWidth && h == kTileHeight) {
    PutTile(screen, pixels, combine);
  } else if (w == kTileWidth) {
    PutRows<kTileWidth>(screen, pixels, w, h, combine);
  } else {
    PutRows<0>(screen, pixels, w, h, combine);
  }
}

}  // namespace

void Display::PutImage(int16_t x, int16_t y, std::span<const uint8_t> image, BlitAction action) {
  if (image.size() < kImageHeaderBytes) RaiseRuntimeError(kIllegalFunctionCall, loc::kPutImage);
  const int w = ReadWord(image, 0) / 8;
  const int h = ReadWord(image, 2);
  const bool onScreen = w >= 1 && h >= 1 && x >= 0 && y >= 0 && x + w - 1 < kScreenWidth && y + h - 1 < kScreenHeight;
  // A span too short for its pixels is refused like an image off the screen, so nothing is
  // read past the end of the caller's table.
  if (!onScreen || image.size() < kImageHeaderBytes + std::size_t(w) * std::size_t(h)) {
    RaiseRuntimeError(kIllegalFunctionCall, loc::kPutImage);
  }
  const uint8_t* pixels = image.data() + kImageHeaderBytes;
  uint8_t* screen = hardware_.screen.data() + y * kScreenWidth + x;
  hardware_.PictureChanged();
  // The action is chosen once, outside the pixel loops.
  switch (action) {
    case BlitAction::Or:
      return Put(hardware_.screen, screen, pixels, w, h, OrPixels{});
    case BlitAction::And:
      return Put(hardware_.screen, screen, pixels, w, h, AndPixels{});
    case BlitAction::CopyInverted:
      return Put(hardware_.screen, screen, pixels, w, h, CopyInvertedPixels{});
    case BlitAction::Copy:
      return Put(hardware_.screen, screen, pixels, w, h, CopyPixels{});
    case BlitAction::Xor:
      return Put(hardware_.screen, screen, pixels, w, h, XorPixels{});
  }
  RaiseRuntimeError(kIllegalFunctionCall, loc::kPutImage);
}

bool Display::IsWholeTile(std::span<const uint8_t> image) const {
  constexpr std::size_t kPixels = kTileWidth * kTileHeight;
  return image.size() >= kImageHeaderBytes + kPixels && ReadWord(image, 0) / 8 == kTileWidth &&
         ReadWord(image, 2) == kTileHeight && !Overlaps(hardware_.screen, image.data() + kImageHeaderBytes, kPixels);
}

void Display::PutWholeTile(int16_t x, int16_t y, const uint8_t* tile) {
  hardware_.PictureChanged();
  PutTile(hardware_.screen.data() + y * kScreenWidth + x, tile + kImageHeaderBytes, CopyPixels{});
}

}  // namespace tileeng
