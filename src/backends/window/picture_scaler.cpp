// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/picture_scaler.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/screen_image.h"

namespace tileeng {
namespace {

uint32_t* RowOf(const OutputImage& out, int y) {
  return reinterpret_cast<uint32_t*>(reinterpret_cast<std::byte*>(out.pixels) + out.pitchBytes * std::size_t(y));
}

// One screen row widened by a whole factor: each pixel's colour looked up once, stored `Factor`
// times.
template <int Factor>
void WidenRow(const uint8_t* source, uint32_t* out, const uint32_t* colours) {
  for (int x = 0; x < kScreenWidth; ++x, out += Factor) {
    const uint32_t colour = colours[source[x]];
    for (int i = 0; i < Factor; ++i) out[i] = colour;
  }
}

// Any other width: the row's colours first, then each output column takes its screen column's.
void MapRow(const uint8_t* source, uint32_t* out, const uint32_t* colours, const std::vector<uint16_t>& columns) {
  std::array<uint32_t, kScreenWidth> row;
  for (int x = 0; x < kScreenWidth; ++x) row[x] = colours[source[x]];
  for (std::size_t i = 0; i < columns.size(); ++i) out[i] = row[columns[i]];
}

}  // namespace

void PictureScaler::Scale(const Hardware& hardware, const PictureRect& picture, const OutputImage& out) {
  const std::array<uint32_t, 256> colours = DacToArgbTable(hardware.dac);
  const uint32_t bar = colours[0];
  const int width = std::max(picture.width, 0);
  const int height = std::max(picture.height, 0);
  const int factor = width % kScreenWidth == 0 ? width / kScreenWidth : 0;
  if (factor == 0 || factor > 6) {
    if (mappedWidth_ != width) {
      columns_.resize(std::size_t(width));
      for (int dx = 0; dx < width; ++dx) {
        columns_[std::size_t(dx)] = static_cast<uint16_t>(int64_t{dx} * kScreenWidth / width);
      }
      mappedWidth_ = width;
    }
  }

  const int right = picture.x + width;
  int madeFrom = -1;  // the screen row the previous output row was made from
  for (int y = 0; y < out.height; ++y) {
    uint32_t* row = RowOf(out, y);
    const int dy = y - picture.y;
    if (dy < 0 || dy >= height || width == 0) {
      std::fill_n(row, out.width, bar);
      continue;
    }
    std::fill_n(row, picture.x, bar);
    std::fill(row + right, row + out.width, bar);
    const int sy = static_cast<int>(int64_t{dy} * kScreenHeight / height);
    uint32_t* target = row + picture.x;
    if (sy == madeFrom) {
      std::memcpy(target, RowOf(out, y - 1) + picture.x, std::size_t(width) * sizeof(uint32_t));
      continue;
    }
    madeFrom = sy;
    const uint8_t* source = hardware.screen.data() + sy * kScreenWidth;
    switch (factor) {
      case 1:
        WidenRow<1>(source, target, colours.data());
        break;
      case 2:
        WidenRow<2>(source, target, colours.data());
        break;
      case 3:
        WidenRow<3>(source, target, colours.data());
        break;
      case 4:
        WidenRow<4>(source, target, colours.data());
        break;
      case 5:
        WidenRow<5>(source, target, colours.data());
        break;
      case 6:
        WidenRow<6>(source, target, colours.data());
        break;
      default:
        MapRow(source, target, colours.data(), columns_);
        break;
    }
  }
}

}  // namespace tileeng
