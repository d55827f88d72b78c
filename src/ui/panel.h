#pragma once
// Bevelled panels, text placed on the grid, and the key prompt every screen uses. Touches only
// the platform services, so the battle screen of the core can use it too.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/keyboard.h"

namespace tileeng {

inline constexpr int kPanelLight = 29;  // top and left outline of style 1
inline constexpr int kPanelDark = 25;   // right and bottom outline of style 1
inline constexpr int kPanelFill = 27;   // interior for a fill argument of -1

void DrawPanel(Display& display, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t style,
               int16_t borderWidth, int16_t fillColour);

// Cursor to (row, column), then the text with a line end.
void PrintAt(Display& display, int row, int column, std::string_view text);
// Cursor to (row, column), the label without a line end, then the number with one.
void PrintLabelNumber(Display& display, int row, int column, std::string_view label, int16_t value);
// Cursor to (row, column), the label without a line end, then the text with one.
void PrintLabelText(Display& display, int row, int column, std::string_view label, std::string_view text);

// Polls until the key text equals one of `accepted`, case-sensitively; drops every other key.
std::string WaitForKey(Keyboard& keyboard, std::initializer_list<std::string_view> accepted);

inline constexpr std::string_view kEnterKey = "\r";

}  // namespace tileeng
