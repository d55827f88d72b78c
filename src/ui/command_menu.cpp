// SPDX-License-Identifier: GPL-2.0-or-later
#include <string>

#include "ui/panel.h"
#include "ui/screen_regions.h"
#include "ui/screens.h"

namespace tileeng {

namespace {

constexpr int kMenuColumn = 27;

void DrawStats(Display& display, const GameState& state) {
  DrawPanel(display, kStatsPanel);
  PrintLabelNumber(display, 2, kMenuColumn, "HP:", state.hp);
  PrintLabelNumber(display, 3, kMenuColumn, "MP:", state.mp);
  PrintAt(display, 5, kMenuColumn, "Novecks:");
  display.SetTextCursor(6, kMenuColumn);
  display.PrintNumber(state.novecks);
  PrintAt(display, 8, kMenuColumn, "Weapon :");
  PrintAt(display, 9, kMenuColumn, state.weaponName);
  PrintAt(display, 10, kMenuColumn, "Armor :");
  PrintAt(display, 11, kMenuColumn, state.armorName);
  PrintAt(display, 13, kMenuColumn, "Exp. points:");
  display.SetTextCursor(14, kMenuColumn);
  display.PrintNumber(state.experience);
}

void DrawCommands(Display& display) {
  DrawPanel(display, kCommandPanel);
  int row = 18;
  for (std::string_view command : {"(O)ptions", "(S)tatus", "(L)oad", "(M)agic", "(I)tem", "(Q)uit"})
    PrintAt(display, row++, kMenuColumn, command);
}

}  // namespace

void CommandMenu(Game& game) {
  Display& display = game.platform.display;
  for (;;) {
    // Read afresh each time: a game loaded from the Options screen shows its values at once.
    DrawStats(display, game.state);
    DrawCommands(display);
    const std::string key = WaitForKey(game.platform.keyboard, {"i", kEnterKey, "l", "m", "o", "q", "s"});
    if (key == "i") {
      ItemsScreen(game);
    } else if (key == kEnterKey) {
      game.DrawView();
      return;
    } else if (key == "l") {
      // A load that did not happen (Esc, or a slot that cannot be read) leaves the menu open.
      if (LoadGame(game) != SlotDialogEnd::kDone) continue;
      game.DrawView();
      return;
    } else if (key == "m") {
      MagicScreen(game);
    } else if (key == "o") {
      OptionsScreen(game);
      game.DrawView();
    } else if (key == "q") {
      game.DrawView();
      ExitSequence(game);  // returns only when the player stays
    } else {
      StatusScreen(game);
    }
  }
}

}  // namespace tileeng
