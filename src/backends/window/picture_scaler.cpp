// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/picture_scaler.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/screen_image.h"

namespace tileeng {
namespace {

// The whole factors and the run lengths that have a routine of their own.
constexpr int kWidestWholeFactor = 6;

uint32_t* RowOf(const OutputImage& out, int y) {
  return reinterpret_cast<uint32_t*>(reinterpret_cast<std::byte*>(out.pixels) + out.pitchBytes * std::size_t(y));
}

// `count` words of one colour, eight a step so that the compiler makes wide stores of them.
void FillWords(uint32_t* out, std::size_t count, uint32_t colour) {
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k) out[i + std::size_t(k)] = colour;
  }
  for (; i < count; ++i) out[i] = colour;
}

// One screen row widened by a whole factor: each pixel's colour looked up once, stored `Factor`
// times.
template <int Factor>
void WidenRow(const uint8_t* __restrict source, uint32_t* __restrict out, const uint32_t* __restrict colours) {
  for (int x = 0; x < kScreenWidth; ++x, out += Factor) {
    const uint32_t colour = colours[source[x]];
#pragma GCC unroll 8
    for (int i = 0; i < Factor; ++i) out[i] = colour;
  }
}

// One output pixel a screen pixel: the conversion alone, sixteen pixels a step, each a load of
// its index, of its colour and a store. Packing the colours into vector registers first, as GCC
// would, takes more instructions than it saves.
#if defined(__GNUC__) && !defined(__clang__)
#define TILEENG_NO_SLP_VECTORIZE __attribute__((optimize("no-tree-slp-vectorize")))
#else
#define TILEENG_NO_SLP_VECTORIZE
#endif
template <>
TILEENG_NO_SLP_VECTORIZE void WidenRow<1>(const uint8_t* __restrict source, uint32_t* __restrict out,
                                          const uint32_t* __restrict colours) {
  static_assert(kScreenWidth % 16 == 0);
  for (const uint8_t* end = source + kScreenWidth; source != end; source += 16, out += 16) {
#pragma GCC unroll 16
    for (int i = 0; i < 16; ++i) out[i] = colours[source[i]];
  }
}

// A width between two whole factors: screen column x covers `Base` output columns, one more where
// `longer[x]` is 1. Every column stores Base + 1 words and the next one starts over the last of
// them where the run is only Base long; the last column stores only its own run, so that nothing
// is written past the picture.
template <int Base>
void WidenRowByRuns(const uint8_t* __restrict source, uint32_t* __restrict out, const uint32_t* __restrict colours,
                    const uint8_t* __restrict longer) {
  for (int x = 0; x < kScreenWidth - 1; ++x) {
    const uint32_t colour = colours[source[x]];
#pragma GCC unroll 8
    for (int i = 0; i <= Base; ++i) out[i] = colour;
    out += Base + longer[x];
  }
  const uint32_t colour = colours[source[kScreenWidth - 1]];
  const int last = Base + longer[kScreenWidth - 1];
  for (int i = 0; i < last; ++i) out[i] = colour;
}

// Any other width: the row's colours first, then each output column takes its screen column's.
void MapRow(const uint8_t* source, uint32_t* out, const uint32_t* colours, const std::vector<uint16_t>& columns) {
  std::array<uint32_t, kScreenWidth> row;
  for (int x = 0; x < kScreenWidth; ++x) row[x] = colours[source[x]];
  for (std::size_t i = 0; i < columns.size(); ++i) out[i] = row[columns[i]];
}

}  // namespace

void PictureScaler::PrepareColumns(int width) {
  if (mappedWidth_ == width) return;
  mappedWidth_ = width;
  columns_.resize(std::size_t(width));
  std::array<int, kScreenWidth> runs{};
  for (int dx = 0; dx < width; ++dx) {
    const int sx = static_cast<int>(int64_t{dx} * kScreenWidth / width);
    columns_[std::size_t(dx)] = static_cast<uint16_t>(sx);
    ++runs[std::size_t(sx)];
  }
  // Nearest neighbour gives every column a run of width / 320 output columns or one more.
  runBase_ = width / kScreenWidth;
  for (int sx = 0; sx < kScreenWidth; ++sx)
    longer_[std::size_t(sx)] = static_cast<uint8_t>(runs[std::size_t(sx)] - runBase_);
}

void PictureScaler::WidenInto(const uint8_t* source, uint32_t* out, const uint32_t* colours, int width) const {
  if (width % kScreenWidth == 0) {
    switch (width / kScreenWidth) {
      case 1:
        return WidenRow<1>(source, out, colours);
      case 2:
        return WidenRow<2>(source, out, colours);
      case 3:
        return WidenRow<3>(source, out, colours);
      case 4:
        return WidenRow<4>(source, out, colours);
      case 5:
        return WidenRow<5>(source, out, colours);
      case 6:
        return WidenRow<6>(source, out, colours);
      default:
        break;
    }
  } else {
    switch (runBase_) {
      case 1:
        return WidenRowByRuns<1>(source, out, colours, longer_.data());
      case 2:
        return WidenRowByRuns<2>(source, out, colours, longer_.data());
      case 3:
        return WidenRowByRuns<3>(source, out, colours, longer_.data());
      case 4:
        return WidenRowByRuns<4>(source, out, colours, longer_.data());
      case 5:
        return WidenRowByRuns<5>(source, out, colours, longer_.data());
      case 6:
        return WidenRowByRuns<6>(source, out, colours, longer_.data());
      default:
        break;
    }
  }
  MapRow(source, out, colours, columns_);
}

void PictureScaler::Scale(const Hardware& hardware, const PictureRect& picture, const OutputImage& out) {
  const std::array<uint32_t, 256> colours = DacToArgbTable(hardware.dac);
  const uint32_t bar = colours[0];
  const int width = std::max(picture.width, 0);
  const int height = std::max(picture.height, 0);
  const bool wholeFactor = width % kScreenWidth == 0 && width / kScreenWidth <= kWidestWholeFactor;
  if (!wholeFactor) PrepareColumns(width);
  const std::size_t rowWords = std::size_t(out.width);
  const bool packed = out.pitchBytes == rowWords * sizeof(uint32_t);

  // The bars above and below: one fill each where the rows lie end to end.
  const int top = width == 0 ? out.height : std::clamp(picture.y, 0, out.height);
  const int bottom = width == 0 ? out.height : std::clamp(picture.y + height, top, out.height);
  auto fillRows = [&](int from, int to) {
    if (from >= to) return;
    if (packed) return FillWords(RowOf(out, from), rowWords * std::size_t(to - from), bar);
    for (int y = from; y < to; ++y) FillWords(RowOf(out, y), rowWords, bar);
  };
  fillRows(0, top);
  fillRows(bottom, out.height);

  // The picture's rows: a row made from the same screen row as the one above is a copy of it,
  // its side bars included.
  const int right = picture.x + width;
  int madeFrom = -1;
  for (int y = top; y < bottom; ++y) {
    uint32_t* row = RowOf(out, y);
    const int sy = static_cast<int>(int64_t{y - picture.y} * kScreenHeight / height);
    if (sy == madeFrom) {
      std::memcpy(row, RowOf(out, y - 1), rowWords * sizeof(uint32_t));
      continue;
    }
    madeFrom = sy;
    FillWords(row, std::size_t(picture.x), bar);
    WidenInto(hardware.screen.data() + sy * kScreenWidth, row + picture.x, colours.data(), width);
    FillWords(row + right, std::size_t(out.width - right), bar);
  }
}

void PictureScaler::ScaleRows(const Hardware& hardware, const PictureRect& picture, int height, const OutputImage& rows,
                              std::vector<uint16_t>* shownFrom) {
  const std::array<uint32_t, 256> colours = DacToArgbTable(hardware.dac);
  const int pictureWidth = std::max(picture.width, 0);
  const int pictureHeight = std::max(picture.height, 0);
  if (pictureWidth % kScreenWidth != 0 || pictureWidth / kScreenWidth > kWidestWholeFactor)
    PrepareColumns(pictureWidth);
  // As Scale lays them out: the picture's rows, bars above and below.
  const int top = pictureWidth == 0 ? height : std::clamp(picture.y, 0, height);
  const int bottom = pictureWidth == 0 ? height : std::clamp(picture.y + pictureHeight, top, height);
  shownFrom->assign(std::size_t(std::max(height, 0)), 0);
  int made = 0;
  if (top > 0 || bottom < height) FillWords(RowOf(rows, made++), std::size_t(rows.width), colours[0]);
  int madeFrom = -1;
  for (int y = top; y < bottom; ++y) {
    const int sy = static_cast<int>(int64_t{y - picture.y} * kScreenHeight / pictureHeight);
    if (sy != madeFrom) {
      madeFrom = sy;
      uint32_t* row = RowOf(rows, made++);
      FillWords(row, std::size_t(picture.x), colours[0]);
      WidenInto(hardware.screen.data() + sy * kScreenWidth, row + picture.x, colours.data(), pictureWidth);
      FillWords(row + picture.x + pictureWidth, std::size_t(rows.width - picture.x - pictureWidth), colours[0]);
    }
    (*shownFrom)[std::size_t(y)] = static_cast<uint16_t>(made - 1);
  }
}

}  // namespace tileeng
