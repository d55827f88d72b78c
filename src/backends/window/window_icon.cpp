// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/window_icon.h"

#include <cstddef>
#include <string>

namespace tileeng {

// Written by the build from the 64 x 64 icon.
extern const unsigned char kWindowIconPng[];
// The array is declared without a bound, so sizeof cannot give its length here.
extern const std::size_t kWindowIconPngSize;

std::optional<PngImage> WindowIconImage() {
  Result<PngImage> icon = DecodePng({kWindowIconPng, kWindowIconPngSize}, "window icon");
  if (!icon) return std::nullopt;
  if (!icon->indexed) return *icon;
  PngImage rgb = *icon;
  rgb.indexed = false;
  rgb.palette.clear();
  rgb.pixels.clear();
  for (uint8_t index : icon->pixels) {
    for (size_t component = 0; component < 3; ++component) {
      // The palette holds three bytes a colour: index 5 reads bytes 15 to 17. An index past its
      // end gives black.
      const size_t at = 3 * size_t{index} + component;
      rgb.pixels.push_back(at < icon->palette.size() ? icon->palette[at] : 0);
    }
  }
  return rgb;
}

void SetWindowIcon(SDL_Window* window) {
  std::optional<PngImage> icon = WindowIconImage();
  if (!icon) return;
  // The surface borrows the pixels instead of copying them, so `icon` has to outlive it. Rows are
  // packed, hence 3 * width bytes each.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels.data(), icon->width, icon->height, 24,
                                                            3 * icon->width, SDL_PIXELFORMAT_RGB24);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  // SDL keeps its own copy of the icon, so the surface can go at once.
  SDL_FreeSurface(surface);
}

}  // namespace tileeng
