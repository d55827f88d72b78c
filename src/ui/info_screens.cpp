// SPDX-License-Identifier: GPL-2.0-or-later
// The Items, Magic, Options and Status screens of the command menu.
#include <string>

#include "ui/panel.h"
#include "ui/screen_regions.h"
#include "ui/screens.h"

namespace tileeng {

// Shows the list screens opened from a menu: each draws a title bar and a list area, waits for one
// of the keys it names, and redraws the view on leaving. The Items and Options screens loop and
// draw themselves again after each action, while the Magic and Status screens leave at the first
// Enter.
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
    // Reached only with "1", the one other key accepted. The text stays for the second's sleep,
    // until the next pass draws the message bar over it.
    PrintFromBase(display, 23, 19, "Radio Used");
    game.platform.keyboard.SleepSeconds(1);
  }
  game.DrawView();
}

void MagicScreen(Game& game) {
  Display& display = game.platform.display;
  DrawPanel(display, kTitleBar);
  PrintFromBase(display, 2, 17, "Magic");
  DrawPanel(display, kListArea);
  // Slot 1 lands on row 4 and slot 8 on row 11, which leaves row 12 blank above the note.
  for (int slot = 1; slot <= 8; ++slot) PrintLabelText(display, 3 + slot, 2, std::to_string(slot) + ".) ", "None");
  PrintAt(display, 13, 2, "No magic is currently");
  PrintAt(display, 14, 2, "programmed.");
  WaitForKey(game.platform.keyboard, {kEnterKey});
  game.DrawView();
}

namespace {

// Only draws and reads no key: which of the listed commands work is decided by the key list in
// OptionsScreen.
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
    // Drawn on every pass, since loading or saving may have left something else on the screen.
    DrawOptions(game.platform.display);
    // "1" to "4" are not in the list, so the music and sound lines cannot be chosen.
    const std::string key = WaitForKey(game.platform.keyboard, {"l", "s", kEnterKey});
    if (key == "l") {
      // The result is not looked at: whether or not a game was loaded, the Options screen comes
      // back and Enter leaves it.
      LoadGame(game);
    } else if (key == "s") {
      SaveGame(game);
    } else {
      break;
    }
  }
  game.DrawView();
}

void StatusScreen(Game& game) {
  Display& display = game.platform.display;
  // The values are printed once, before the wait, and do not change while the screen is open.
  const GameState& state = game.state;
  DrawPanel(display, kTitleBar);
  PrintFromBase(display, 2, 17, "Status");
  DrawPanel(display, kListArea);
  PrintLabelNumber(display, 4, 2, "HP:", state.hp);
  PrintLabelNumber(display, 5, 2, "MP:", state.mp);
  PrintLabelText(display, 7, 2, "Weapon:", state.weaponName);
  PrintLabelText(display, 8, 2, "Armor:", state.armorName);
  // The game keeps no level and no inventory count.
  PrintLabelNumber(display, 10, 2, "Level:", 0);
  PrintLabelNumber(display, 12, 2, "Items Carried:", 0);
  PrintLabelNumber(display, 13, 2, "Item Space Left:", 0);
  PrintLabelNumber(display, 15, 2, "Experience Points:", state.experience);
  WaitForKey(game.platform.keyboard, {kEnterKey});
  game.DrawView();
}

}  // namespace tileeng
