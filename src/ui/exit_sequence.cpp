// SPDX-License-Identifier: GPL-2.0-or-later
#include <string_view>

#include "assets/palette_effects.h"
#include "ui/farewell_settings.h"
#include "ui/panel.h"
#include "ui/screen_regions.h"
#include "ui/screens.h"

namespace tileeng {

namespace {

// Dialog bar with a question and the two answers; returns "1" or "2".
std::string AskYesNo(Game& game, std::string_view question) {
  Display& display = game.platform.display;
  DrawPanel(display, kDialogBar);
  PrintAt(display, 2, 2, question);
  PrintAt(display, 4, 2, "1.) Yes");
  PrintAt(display, 5, 2, "2.) No");
  return WaitForKey(game.platform.keyboard, {"1", "2"});
}

void ShowFarewell(Display& display) {
  display.ClearScreen();
  for (std::string_view line : {std::string_view("Hope you enjoyed Veltmoor"), std::string_view("BETA build .31"),
                                std::string_view(), std::string_view(), std::string_view("My HomePage:"), homePageLine,
                                emailLine, std::string_view(), std::string_view("     - Palewick")})
    display.PrintText(line, true);
}

}  // namespace

void ExitSequence(Game& game) {
  if (AskYesNo(game, "Are you sure you want to exit?") == "2") {
    game.DrawView();
    return;
  }
  // Esc at the slot prompt, or a save that failed, asks again: the player can pick another slot
  // or leave without saving by "2", and a game that was not saved is never lost unasked.
  while (AskYesNo(game, "Do you want to save your game?") == "1" && SaveGame(game) != SlotDialogEnd::kDone) {
  }

  // The save above keeps the facing the hero had; the last view shows the hero facing down.
  game.DrawView();
  game.state.facing = kFacingDown;
  game.DrawView();

  FadeToColour(game.platform.display, game.paletteStore, kBlack, 200);
  ShowFarewell(game.platform.display);  // drawn while the palette is black
  FadeFromColour(game.platform.display, game.paletteStore, kBlack, 40);

  KeyWait farewell;
  farewell.farewell = true;
  WaitForKey(game.platform.keyboard, {kEnterKey}, farewell);
  game.platform.EndProgram();
}

}  // namespace tileeng
