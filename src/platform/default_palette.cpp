// SPDX-License-Identifier: GPL-2.0-or-later
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/display.h"

namespace tileeng {
namespace {

using Rgb = std::array<uint8_t, 3>;

constexpr std::array<Rgb, 16> kTextColours{{
    {0, 0, 0},
    {0, 0, 42},
    {0, 42, 0},
    {0, 42, 42},
    {42, 0, 0},
    {42, 0, 42},
    {42, 21, 0},
    {42, 42, 42},
    {21, 21, 21},
    {21, 21, 63},
    {21, 63, 21},
    {21, 63, 63},
    {63, 21, 21},
    {63, 21, 63},
    {63, 63, 21},
    {63, 63, 63},
}};

constexpr std::array<uint8_t, 16> kGreyRamp{0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

constexpr int kFirstWheelEntry = 32;
constexpr int kHuesPerRing = 24;
constexpr int kStepsPerSixth = kHuesPerRing / 6;

uint8_t Level(double value) { return static_cast<uint8_t>(std::lround(value)); }

// One ring of the colour wheel: 24 hues from blue through magenta, red, yellow, green and cyan
// back towards blue. Each component is either `bright`, `dim`, or ramping between them in
// quarter steps; `dim` sets the saturation.
void AddRing(std::array<uint8_t, 768>& palette, int& entry, double bright, double dim) {
  for (int hue = 0; hue < kHuesPerRing; ++hue) {
    const int sixth = hue / kStepsPerSixth;
    const double step = static_cast<double>(hue % kStepsPerSixth) / kStepsPerSixth;
    const double rising = dim + (bright - dim) * step;
    const double falling = bright - (bright - dim) * step;
    double red = dim, green = dim, blue = dim;
    switch (sixth) {
      case 0:
        red = rising;
        blue = bright;
        break;  // blue -> magenta
      case 1:
        red = bright;
        blue = falling;
        break;  // magenta -> red
      case 2:
        red = bright;
        green = rising;
        break;  // red -> yellow
      case 3:
        red = falling;
        green = bright;
        break;  // yellow -> green
      case 4:
        green = bright;
        blue = rising;
        break;  // green -> cyan
      default:
        green = falling;
        blue = bright;
        break;  // cyan -> blue
    }
    palette[3 * entry] = Level(red);
    palette[3 * entry + 1] = Level(green);
    palette[3 * entry + 2] = Level(blue);
    ++entry;
  }
}

std::array<uint8_t, 768> BuildDefaultPalette() {
  std::array<uint8_t, 768> palette{};  // entries 248..255 stay black
  for (int i = 0; i < 16; ++i) {
    for (int c = 0; c < 3; ++c) palette[3 * i + c] = kTextColours[i][c];
    for (int c = 0; c < 3; ++c) palette[3 * (16 + i) + c] = kGreyRamp[i];
  }
  // Three intensities, each at full, half and low saturation: nine rings of 24 hues.
  constexpr std::array<double, 3> kIntensities{63.0, 28.0, 16.0};
  constexpr std::array<double, 3> kDimShares{0.0, 0.5, 0.72};
  int entry = kFirstWheelEntry;
  for (double bright : kIntensities) {
    for (double share : kDimShares) AddRing(palette, entry, bright, bright * share);
  }
  return palette;
}

}  // namespace

const std::array<uint8_t, 768>& DefaultVgaPalette() {
  static const std::array<uint8_t, 768> palette = BuildDefaultPalette();
  return palette;
}

}  // namespace tileeng
