/*
 * Shows the options list and hands "s" and "l" to the save and load dialogs until Enter leaves the
 * screen. The dialogs' results are ignored, so the list returns after a finished, closed or failed
 * dialog alike.
 */
#include <string>

#include "ui/info_screens.h"
#include "ui/panel.h"
#include "ui/saved_games.h"
#include "ui/screen_regions.h"

namespace tileeng {

namespace {

void DrawOptions(Display& display) {
  DrawPanel(display, kTitleBar);
  PrintFromBase(display, 2, 18, "Options");
  DrawPanel(display, kListArea);
  PrintAt(display, 4, 2, "(S)ave Game");
  PrintAt(display, 5, 2, "(L)oad Game");
  // The game has no music or sound: these lines only say so.
  PrintAt(display, 7, 2, "1.) Turn music ON");
  PrintAt(display, 8, 2, "2.) Turn music OFF");
  PrintAt(display, 10, 2, "3.) Turn sound ON");
  PrintAt(display, 11, 2, "4.) Turn sound OFF");
  PrintAt(display, 13, 2, "The sound and music");
  PrintAt(display, 14, 2, "features are currently");
  PrintAt(display, 15, 2, "unavailable.");
}

}  // namespace

void OptionsScreen(Game& game) {
  for (;;) {
    // Drawn on every pass, because both dialogs end by redrawing the view.
    DrawOptions(game.platform.display);
    // Keys 1 to 4 are not accepted, so pressing them does nothing.
    const std::string key = WaitForKey(game.platform.keyboard, {"l", "s", kEnterKey});
    if (key == "l") {
      LoadGame(game);
    } else if (key == "s") {
      SaveGame(game);
    } else {
      break;
    }
  }
  game.DrawView();
}

}  // namespace tileeng
