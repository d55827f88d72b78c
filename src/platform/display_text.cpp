// SPDX-License-Identifier: GPL-2.0-or-later
// Text on the 40 x 25 grid of 8 x 8 cells, white on black, with the BIOS teletype rules for
// line ends and the scroll of the text window (rows 1 to 24).
#include <algorithm>
#include <array>
#include <cstring>

#include "platform/display.h"
#include "platform/font8x8.h"
#include "platform/locations.h"
#include "platform/numbers.h"
#include "platform/runtime_error.h"

namespace tileeng {
namespace {

constexpr int kColumns = 40;
constexpr int kWindowRows = 24;
constexpr int kRows = 25;
constexpr int kCell = 8;
constexpr uint8_t kForeground = 15;
constexpr uint8_t kBackground = 0;

using CellRow = std::array<uint8_t, kCell>;

// The eight pixels of every glyph row, bit 7 the leftmost: a character is eight row copies.
constexpr std::array<CellRow, 256> kCellRows = [] {
  std::array<CellRow, 256> rows{};
  for (int bits = 0; bits < 256; ++bits)
    for (int x = 0; x < kCell; ++x) rows[bits][x] = (bits & (0x80 >> x)) != 0 ? kForeground : kBackground;
  return rows;
}();

}  // namespace

void Display::SetTextCursor(int row, int column) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) {
    RaiseRuntimeError(kIllegalFunctionCall, loc::kSetTextCursor);
  }
  row_ = row;
  column_ = column;
}

void Display::PrintText(std::string_view text, bool newline) {
  PrintItem(text);
  if (newline) LineFeed();
}

void Display::PrintNumber(int16_t value) {
  PrintItem(NumberForm(value));
  LineFeed();
}

void Display::PrintItem(std::string_view item) {
  // An item that does not fit on the rest of the line starts on the next one, unless the
  // line is still empty.
  if (static_cast<long>(item.size()) > kColumns + 1 - column_ && column_ > 1) LineFeed();
  for (char c : item) PutChar(c);
}

void Display::PutChar(char c) {
  if (column_ > kColumns) LineFeed();
  const auto& glyph = Glyph8x8(static_cast<unsigned char>(c));
  hardware_.PictureChanged();
  uint8_t* cell = hardware_.screen.data() + (row_ - 1) * kCell * kScreenWidth + (column_ - 1) * kCell;
  for (int y = 0; y < kCell; ++y) std::memcpy(cell + y * kScreenWidth, kCellRows[glyph[y]].data(), kCell);
  ++column_;
}

void Display::LineFeed() {
  column_ = 1;
  if (row_ < kWindowRows) {
    ++row_;
    return;
  }
  // Row 25 lies outside the window and scrolls it like row 24.
  constexpr int kLineBytes = kCell * kScreenWidth;
  constexpr int kWindowBytes = kWindowRows * kLineBytes;
  uint8_t* screen = hardware_.screen.data();
  hardware_.PictureChanged();
  std::memmove(screen, screen + kLineBytes, kWindowBytes - kLineBytes);
  std::fill_n(screen + kWindowBytes - kLineBytes, kLineBytes, kBackground);
  row_ = kWindowRows;
}

}  // namespace tileeng
