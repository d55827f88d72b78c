// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window's picture in one pass: ScreenMemory through the DAC, scaled with nearest
// neighbour into the picture rectangle of an output image, bars in DAC colour 0 around it.
// Each screen column is stored over its run of output columns, each output row is made once
// and copied whole for the rows that repeat it, and the bars are plain fills. Output pixels
// are 0xFFRRGGBB words (ARGB8888 and XRGB8888 alike).
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/hardware.h"
#include "window/picture_layout.h"

namespace tileeng {

// `pitchBytes` apart, rows top first; the caller owns the pixels.
struct OutputImage {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  std::size_t pitchBytes = 0;
};

class PictureScaler {
 public:
  // Writes every pixel of `out`: the screen in `picture` (which lies inside `out`), the bars
  // elsewhere. Screen pixel (sx, sy) covers the output pixels whose offsets (dx, dy) inside
  // the picture have dx * 320 / width == sx and dy * 200 / height == sy.
  void Scale(const Hardware& hardware, const PictureRect& picture, const OutputImage& out);
  // The same picture, `rows.width` x `height`, as its distinct rows: they go into `rows` (at
  // least kMostDistinctRows high), top first, and output row y is the row (*shownFrom)[y] of them.
  void ScaleRows(const Hardware& hardware, const PictureRect& picture, int height, const OutputImage& rows,
                 std::vector<uint16_t>* shownFrom);
  // One row for each screen row and one for the bars above and below.
  static constexpr int kMostDistinctRows = kScreenHeight + 1;

 private:
  // The column map and runs of a picture `width` wide that is no whole multiple of 320.
  void PrepareColumns(int width);
  // One screen row into the `width` output columns of a picture row.
  void WidenInto(const uint8_t* source, uint32_t* out, const uint32_t* colours, int width) const;

  // For a picture `mappedWidth_` wide: the screen column of each output column, and each screen
  // column's run of output columns, `runBase_` or (where `longer_` is 1) one more.
  std::vector<uint16_t> columns_;
  std::array<uint8_t, kScreenWidth> longer_{};
  int runBase_ = 0;
  int mappedWidth_ = 0;
};

}  // namespace tileeng
