// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Reads text back from ScreenMemory: each 8 x 8 cell of the text grid is matched against the
// glyphs in colour 15 on 0. A cell that shows no character reads as '?'; a black cell as ' '.
#include <cstdint>
#include <span>
#include <string>

#include "platform/font8x8.h"
#include "platform/hardware.h"

namespace tileeng::testing {

inline bool CellShows(std::span<const uint8_t> screen, int row, int column, unsigned char c) {
  const auto& glyph = Glyph8x8(c);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool on = (glyph[y] >> (7 - x)) & 1;
      const uint8_t pixel = screen[(8 * (row - 1) + y) * kScreenWidth + 8 * (column - 1) + x];
      if (pixel != (on ? 15 : 0)) return false;
    }
  return true;
}

inline char CellText(std::span<const uint8_t> screen, int row, int column) {
  for (int c = 32; c <= 126; ++c)
    if (CellShows(screen, row, column, static_cast<unsigned char>(c))) return static_cast<char>(c);
  return '?';
}

// `length` cells from (row, column), both counted from 1.
inline std::string TextAt(std::span<const uint8_t> screen, int row, int column, int length) {
  std::string text;
  for (int i = 0; i < length && column + i <= 40; ++i) text += CellText(screen, row, column + i);
  return text;
}

inline std::string TextAt(const Hardware& hardware, int row, int column, int length) {
  return TextAt(hardware.screen, row, column, length);
}

}  // namespace tileeng::testing
