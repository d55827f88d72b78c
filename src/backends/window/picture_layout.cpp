// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/picture_layout.h"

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

// The error of a pixel `across` wide and `down` high against the 4:3 picture's pixel, 5 wide and
// 6 high: the larger of the two ratios, 1 when exact.
double ShapeError(int across, int down) {
  const int wide = 6 * across, high = 5 * down;
  return static_cast<double>(std::max(wide, high)) / std::min(wide, high);
}

// Each screen pixel a block of whole output pixels. Square pixels: the largest k x k block that
// fits. 4:3: the largest height of block for which some width fits with a shape within 25% of
// 5 x 6 (so 3 x 3 in the default 960 x 720 window, 5 x 6 for an exact 4:3 at 1600 x 1200), and
// of those widths the one nearest that shape. A taller block in the wrong shape would look worse
// than a smaller one in nearly the right shape: 2 x 3 stays acceptable, 3 x 5 does not.
// An empty rectangle when not even one output pixel a screen pixel fits.
PictureRect WholeFactors(int areaWidth, int areaHeight, bool squarePixels) {
  const int maxAcross = areaWidth / kScreenWidth;
  const int maxDown = areaHeight / kScreenHeight;
  if (squarePixels) {
    const int k = std::min(maxAcross, maxDown);
    return k < 1 ? PictureRect{} : Centred(areaWidth, areaHeight, k * kScreenWidth, k * kScreenHeight);
  }
  constexpr double kShapeTolerance = 1.25;
  for (int down = maxDown; down >= 1; --down) {
    int best = 0;
    for (int across = 1; across <= maxAcross; ++across) {
      if (best == 0 || ShapeError(across, down) <= ShapeError(best, down)) best = across;
    }
    if (best > 0 && ShapeError(best, down) <= kShapeTolerance) {
      return Centred(areaWidth, areaHeight, best * kScreenWidth, down * kScreenHeight);
    }
  }
  return {};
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
    if (const PictureRect whole = WholeFactors(areaWidth, areaHeight, squarePixels); whole.width > 0) return whole;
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
