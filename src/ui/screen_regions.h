// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The fixed places on the screen where the screens draw their panels, and the title rule they
// share. Every panel of these screens is a raised outline with a black interior.
#include <string_view>

#include "platform/display.h"
#include "ui/panel.h"

namespace tileeng {

// Full width at the top: exit prompts, save and load dialogs.
inline constexpr PanelRect kDialogBar{1, 1, 319, 70};
// The info screens use the left part, so the command menu stays visible beside them.
inline constexpr PanelRect kTitleBar{2, 5, 202, 18};
inline constexpr PanelRect kListArea{2, 20, 202, 170};
inline constexpr PanelRect kMessageBar{2, 172, 202, 186};
// The command menu at the right edge.
inline constexpr PanelRect kStatsPanel{204, 5, 319, 127};
inline constexpr PanelRect kCommandPanel{204, 132, 318, 190};
// The battle screen: its commands at the top left, the hero's points at the bottom left.
inline constexpr PanelRect kBattleCommandPanel{5, 5, 73, 42};
inline constexpr PanelRect kBattlePointsPanel{5, 150, 70, 190};

// A title goes at a base column minus its length (not truly centred).
inline void PrintFromBase(Display& display, int row, int baseColumn, std::string_view text) {
  PrintAt(display, row, baseColumn - static_cast<int>(text.size()), text);
}

}  // namespace tileeng
