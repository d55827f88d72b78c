// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Bevelled panels, text placed on the grid, and the key prompt every screen uses.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/pc_keys.h"

namespace tileeng {

inline constexpr int kPanelLight = 29;  // top and left outline of a raised panel
inline constexpr int kPanelDark = 25;   // right and bottom outline of a raised panel
inline constexpr int kPanelFill = 27;   // interior for a fill colour of kPanelFillColour

// Outline styles: the light and dark colours on the near (top, left) and far edges. Any other
// style draws no outline.
inline constexpr int16_t kRaisedOutline = 1;
inline constexpr int16_t kSunkenOutline = 2;
inline constexpr int16_t kPanelFillColour = -1;

// The corners, inclusive.
struct PanelRect {
  int16_t x1 = 0;
  int16_t y1 = 0;
  int16_t x2 = 0;
  int16_t y2 = 0;
};

struct PanelStyle {
  int16_t outline = kRaisedOutline;
  int16_t borderWidth = 0;  // extra outlines, each one pixel inside the last
  int16_t fillColour = 0;   // the interior; kPanelFillColour for kPanelFill
};

void DrawPanel(Display& display, PanelRect rect, PanelStyle style = {});

// Cursor to (row, column), then the text with a line end.
void PrintAt(Display& display, int row, int column, std::string_view text);
// Cursor to (row, column), the label without a line end, then the number with one.
void PrintLabelNumber(Display& display, int row, int column, std::string_view label, int16_t value);
// Cursor to (row, column), the label without a line end, then the text with one.
void PrintLabelText(Display& display, int row, int column, std::string_view label, std::string_view text);

// Polls until the key text equals one of `accepted`, case-sensitively; drops every other key.
// An accepted Esc is consumed with every Esc queued behind it (Keyboard::ConsumeEsc).
// `about` tells the machine more of the wait (its keys are `accepted`).
std::string WaitForKey(Keyboard& keyboard, std::initializer_list<std::string_view> accepted, KeyWait about = {});

}  // namespace tileeng
