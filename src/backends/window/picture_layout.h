// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the 320 x 200 picture goes in the window: the largest rectangle of the chosen aspect
// that fits, centred, with bars around it.
namespace tileeng {

struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

struct WindowSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// 320 * scale wide; 240 * scale high for the 4:3 picture, 200 * scale for square pixels.
WindowSize DefaultWindowSize(int scale, bool squarePixels);

// The picture inside an area of `areaWidth` x `areaHeight` output pixels. `squarePixels` shows
// the screen at 16:10, otherwise at 4:3 as a monitor did. `integerScaling` makes every screen
// pixel a block of whole output pixels, the same for all: k x k with square pixels; at 4:3 the
// block nearest 5 wide and 6 high that fits (3 x 3 at 960 x 720, 5 x 6 at 1600 x 1200).
PictureRect FitPicture(int areaWidth, int areaHeight, bool squarePixels, bool integerScaling);

}  // namespace tileeng
