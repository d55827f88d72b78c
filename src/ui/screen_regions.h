#pragma once
// The fixed places on the screen where the menus, dialogs and info screens draw their panels,
// and the title rule they share. Every panel of these screens is a single style-1 outline
// with a black interior.
#include <string_view>

#include "platform/display.h"
#include "ui/panel.h"

namespace tileeng {

inline void DrawPlainPanel(Display& display, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  DrawPanel(display, x1, y1, x2, y2, 1, 0, 0);
}

// Full width at the top: exit prompts, save and load dialogs.
inline void DrawDialogBar(Display& display) { DrawPlainPanel(display, 1, 1, 319, 70); }
// The info screens use the left part, so the command menu stays visible beside them.
inline void DrawTitleBar(Display& display) { DrawPlainPanel(display, 2, 5, 202, 18); }
inline void DrawListArea(Display& display) { DrawPlainPanel(display, 2, 20, 202, 170); }
inline void DrawMessageBar(Display& display) { DrawPlainPanel(display, 2, 172, 202, 186); }
// The command menu at the right edge.
inline void DrawStatsPanel(Display& display) { DrawPlainPanel(display, 204, 5, 319, 127); }
inline void DrawCommandPanel(Display& display) { DrawPlainPanel(display, 204, 132, 318, 190); }

// A title goes at a base column minus its length (not truly centred).
inline void PrintFromBase(Display& display, int row, int baseColumn, std::string_view text) {
  PrintAt(display, row, baseColumn - static_cast<int>(text.size()), text);
}

}  // namespace tileeng
