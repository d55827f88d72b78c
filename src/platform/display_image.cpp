// The image put: a SpriteImage combined with the screen under it, never clipped.
#include "platform/display.h"
#include "platform/locations.h"
#include "platform/runtime_error.h"

namespace tileeng {
namespace {

constexpr std::size_t kImageHeaderBytes = 4;

int ReadWord(std::span<const uint8_t> bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8);
}

uint8_t Combine(uint8_t screen, uint8_t image, BlitAction action) {
  switch (action) {
    case BlitAction::Or: return static_cast<uint8_t>(screen | image);
    case BlitAction::And: return static_cast<uint8_t>(screen & image);
    case BlitAction::CopyInverted: return static_cast<uint8_t>(~image);
    case BlitAction::Copy: return image;
    case BlitAction::Xor: return static_cast<uint8_t>(screen ^ image);
  }
  RaiseRuntimeError(kIllegalFunctionCall, loc::kPutImage);
}

}  // namespace

void Display::PutImage(int16_t x, int16_t y, std::span<const uint8_t> image, BlitAction action) {
  if (image.size() < kImageHeaderBytes) RaiseRuntimeError(kIllegalFunctionCall, loc::kPutImage);
  const int w = ReadWord(image, 0) / 8;
  const int h = ReadWord(image, 2);
  const bool onScreen = w >= 1 && h >= 1 && x >= 0 && y >= 0 && x + w - 1 < kScreenWidth &&
                        y + h - 1 < kScreenHeight;
  // A span too short for its pixels is refused like an image off the screen, so nothing is
  // read past the end of the caller's table.
  if (!onScreen || image.size() < kImageHeaderBytes + std::size_t(w) * std::size_t(h)) {
    RaiseRuntimeError(kIllegalFunctionCall, loc::kPutImage);
  }
  const int code = static_cast<int>(action);
  if (code < static_cast<int>(BlitAction::Or) || code > static_cast<int>(BlitAction::Xor)) {
    RaiseRuntimeError(kIllegalFunctionCall, loc::kPutImage);
  }
  const uint8_t* pixels = image.data() + kImageHeaderBytes;
  for (int j = 0; j < h; ++j) {
    uint8_t* row = hardware_.screen.data() + (y + j) * kScreenWidth + x;
    for (int i = 0; i < w; ++i) row[i] = Combine(row[i], pixels[j * w + i], action);
  }
}

}  // namespace tileeng
