#include <string>

#include "ui/info_screens.h"
#include "ui/panel.h"
#include "ui/screen_regions.h"

namespace tileeng {

void ItemsScreen(Game& game) {
  Display& display = game.platform.display;
  for (;;) {
    // The message bar comes first, so drawing the screen again erases "Radio Used".
    DrawPanel(display, kMessageBar);
    DrawPanel(display, kTitleBar);
    PrintFromBase(display, 2, 17, "Items");
    DrawPanel(display, kListArea);
    PrintAt(display, 4, 2, "1.) Radio");
    if (WaitForKey(game.platform.keyboard, {"1", kEnterKey}) == kEnterKey) break;
    PrintFromBase(display, 23, 19, "Radio Used");
    game.platform.keyboard.SleepSeconds(1);
  }
  game.DrawView();
}

}  // namespace tileeng
