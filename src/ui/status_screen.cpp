/*
 * Prints the hero's points and equipment from the game state once, then waits for Enter and
 * redraws the view. Nothing here changes the state.
 */
#include <string>

#include "ui/info_screens.h"
#include "ui/panel.h"
#include "ui/screen_regions.h"

namespace tileeng {

void StatusScreen(Game& game) {
  Display& display = game.platform.display;
  const GameState& state = game.state;
  DrawPanel(display, kTitleBar);
  PrintFromBase(display, 2, 17, "Status");
  DrawPanel(display, kListArea);
  PrintLabelNumber(display, 4, 2, "HP:", state.hp);
  PrintLabelNumber(display, 5, 2, "MP:", state.mp);
  // The label prints without a line end, so the name follows the colon on the same row.
  PrintLabelText(display, 7, 2, "Weapon:", state.weaponName);
  PrintLabelText(display, 8, 2, "Armor:", state.armorName);
  // The game keeps no level and no inventory count.
  PrintLabelNumber(display, 10, 2, "Level:", 0);
  PrintLabelNumber(display, 12, 2, "Items Carried:", 0);
  PrintLabelNumber(display, 13, 2, "Item Space Left:", 0);
  PrintLabelNumber(display, 15, 2, "Experience Points:", state.experience);
  // Other keys are dropped, so the panel stays up until Enter.
  WaitForKey(game.platform.keyboard, {kEnterKey});
  game.DrawView();
}

}  // namespace tileeng
