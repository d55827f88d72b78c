// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Drawing of the port's own pictures (the key guide, the picker, the notices, the settings page)
// over the scaled picture, never into screen memory: laid out on the 320 x 200 grid of the
// screen in the PC font, each screen pixel a whole number of the picture's pixels across and
// down, on darkened panels through which the game still shows.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tileeng {

// 0xAARRGGBB words, `pitch` words a row; what is drawn is opaque (alpha 0xFF).
struct OverlayImage {
  uint32_t* pixels = nullptr;
  size_t pitch = 0;
  int width = 0;
  int height = 0;
};

struct OverlayRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

inline constexpr uint32_t kOpaque = 0xFF000000;
inline constexpr uint32_t kText = kOpaque | 0xFFFFFF;
inline constexpr uint32_t kHeading = kOpaque | 0xFFFF55;
inline constexpr uint32_t kBorder = kOpaque | 0xAAAAAA;
inline constexpr uint32_t kChosen = kOpaque | 0x000000;
inline constexpr int kCell = 8;  // the font's cell, in screen pixels

class Painter {
 public:
  Painter(const OverlayImage& image, const OverlayRect& picture) : image_(image) {
    // Laid out on the 320 x 200 grid of the screen, each of its pixels a whole number of the
    // picture's across and down (so stretched about as the picture is), centred in it.
    scaleX_ = std::max(1, picture.width / 320);
    scaleY_ = std::max(1, picture.height / 200);
    originX_ = picture.x + (picture.width - 320 * scaleX_) / 2;
    originY_ = picture.y + (picture.height - 200 * scaleY_) / 2;
    clip_ = picture;
  }

  // From here on screen row `row` starts where the picture shows that row, so that what is
  // drawn below it keeps below the game's rows above it whatever the picture's stretch.
  void AlignRow(int row) { originY_ = clip_.y + (row * clip_.height + 199) / 200 - row * scaleY_; }

  // A panel in screen pixels: darkened to a quarter, with a border.
  void Panel(int x, int y, int width, int height) {
    Shade(x, y, width, height);
    Fill(x, y, width, 1, kBorder);
    Fill(x, y + height - 1, width, 1, kBorder);
    Fill(x, y, 1, height, kBorder);
    Fill(x + width - 1, y, 1, height, kBorder);
  }

  void Shade(int x, int y, int width, int height) {
    ForEachPixel(x, y, width, height, [](uint32_t& pixel) { pixel = kOpaque | ((pixel >> 2) & 0x3F3F3F); });
  }

  void Fill(int x, int y, int width, int height, uint32_t colour) {
    ForEachPixel(x, y, width, height, [colour](uint32_t& pixel) { pixel = colour; });
  }

  void Text(int x, int y, std::string_view text, uint32_t colour) {
    for (size_t i = 0; i < text.size(); ++i) Glyph(x + static_cast<int>(i) * kCell, y, text[i], colour);
  }

 private:
  void Glyph(int x, int y, char c, uint32_t colour);

  // Screen-pixel rectangle -> the image's pixels, clipped to the picture and the image.
  template <typename Action>
  void ForEachPixel(int x, int y, int width, int height, Action action) {
    const int left = std::max({originX_ + x * scaleX_, clip_.x, 0});
    const int top = std::max({originY_ + y * scaleY_, clip_.y, 0});
    const int right = std::min({originX_ + (x + width) * scaleX_, clip_.x + clip_.width, image_.width});
    const int bottom = std::min({originY_ + (y + height) * scaleY_, clip_.y + clip_.height, image_.height});
    for (int py = top; py < bottom; ++py) {
      uint32_t* row = image_.pixels + static_cast<size_t>(py) * image_.pitch;
      for (int px = left; px < right; ++px) action(row[px]);
    }
  }

  const OverlayImage& image_;
  OverlayRect clip_;
  int scaleX_ = 1;
  int scaleY_ = 1;
  int originX_ = 0;
  int originY_ = 0;
};

}  // namespace tileeng
