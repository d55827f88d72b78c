// SPDX-License-Identifier: GPL-2.0-or-later
#include "port/overlay_painter.h"

#include "platform/font8x8.h"

namespace tileeng {

// Turns each font row's set bits, leftmost in the top bit, into horizontal boxes that Fill scales
// and clips; 0x3C becomes one box at column 2, four wide.
void Painter::Glyph(int x, int y, char c, uint32_t colour) {
  const auto& rows = Glyph8x8(static_cast<unsigned char>(c));
  for (int row = 0; row < kCell; ++row) {
    // Each run of set bits as one box.
    for (int column = 0; column < kCell;) {
      if ((rows[row] & (0x80 >> column)) == 0) {
        ++column;
        continue;
      }
      int end = column + 1;
      while (end < kCell && (rows[row] & (0x80 >> end)) != 0) ++end;
      Fill(x + column, y + row, end - column, 1, colour);
      column = end;
    }
  }
}

}  // namespace tileeng
