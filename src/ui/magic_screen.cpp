/*
 * Paints a title and eight numbered rows that all read "None", then blocks until Enter and redraws
 * the view.
 */
#include <string>

#include "ui/info_screens.h"
#include "ui/panel.h"
#include "ui/screen_regions.h"

namespace tileeng {

void MagicScreen(Game& game) {
  Display& display = game.platform.display;
  DrawPanel(display, kTitleBar);
  PrintFromBase(display, 2, 17, "Magic");
  DrawPanel(display, kListArea);
  // Slot 1 lands on row 4 and slot 8 on row 11, leaving row 12 blank.
  for (int slot = 1; slot <= 8; ++slot)
    PrintLabelText(display, 3 + slot, 2, std::to_string(slot) + ".) ", "None");
  PrintAt(display, 13, 2, "No magic is currently");
  PrintAt(display, 14, 2, "programmed.");
  WaitForKey(game.platform.keyboard, {kEnterKey});
  game.DrawView();
}

}  // namespace tileeng
