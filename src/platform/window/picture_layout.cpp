#include "platform/window/picture_layout.h"

#include <algorithm>

#include "platform/hardware.h"

namespace tileeng {
namespace {

int RoundedQuotient(long long numerator, long long denominator) {
  return static_cast<int>((numerator + denominator / 2) / denominator);
}

PictureRect Centred(int areaWidth, int areaHeight, int width, int height) {
  return {(areaWidth - width) / 2, (areaHeight - height) / 2, width, height};
}

}  // namespace

WindowSize DefaultWindowSize(int scale, bool squarePixels) {
  scale = std::max(scale, 1);
  return {kScreenWidth * scale, (squarePixels ? kScreenHeight : 240) * scale};
}

PictureRect FitPicture(int areaWidth, int areaHeight, bool squarePixels, bool integerScaling) {
  if (areaWidth <= 0 || areaHeight <= 0) return {};
  const int aspectWidth = squarePixels ? 8 : 4;
  const int aspectHeight = squarePixels ? 5 : 3;

  if (integerScaling) {
    // Whole output rows per screen row; the width follows from the aspect. At 4:3 the columns
    // cannot all be equal at most sizes, and uneven rows would show far more (text, panels).
    for (int rows = areaHeight / kScreenHeight; rows >= 1; --rows) {
      const int height = rows * kScreenHeight;
      const int width = RoundedQuotient(1LL * height * aspectWidth, aspectHeight);
      if (width <= areaWidth) return Centred(areaWidth, areaHeight, width, height);
    }
    // Smaller than the screen itself: shrink as without integer scaling.
  }

  int width = areaWidth;
  int height = RoundedQuotient(1LL * areaWidth * aspectHeight, aspectWidth);
  if (height > areaHeight) {
    height = areaHeight;
    width = std::min(areaWidth, RoundedQuotient(1LL * areaHeight * aspectWidth, aspectHeight));
  }
  return Centred(areaWidth, areaHeight, std::max(width, 1), std::max(height, 1));
}

}  // namespace tileeng
