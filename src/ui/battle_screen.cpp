// SPDX-License-Identifier: GPL-2.0-or-later
#include "assets/game_layout.h"
#include "assets/loaders.h"
#include "assets/palette_effects.h"
#include "ui/battle_transition.h"
#include "ui/panel.h"
#include "ui/screen_regions.h"
#include "ui/screens.h"

namespace tileeng {

namespace {
// The colour the world fades to when a battle begins.
constexpr DacColour kBattleGreen{0, 63, 5};
}  // namespace

// Runs straight through with a single wait for a key. The screen contents are exchanged while a
// fade holds the palette at one colour, so the order of fades and drawing matters.
void BattleScreen(Game& game) {
  Display& display = game.platform.display;
  const PaletteStore& store = game.paletteStore;

  FadeToColour(display, store, kBattleGreen, 20);
  // Cleared before the palette comes back, or the world would show again in its own colours until
  // the battle picture is loaded.
  display.ClearScreen();
  FadeFromColour(display, store, kBlack, 1);
  LoadBackdrop(game.platform.files, display, layout::kBattlePicture);

  DrawPanel(display, kBattleCommandPanel);
  const char* commands[] = {"(F)ight!", "(M)agic", "(I)tem", "(R)un!"};
  for (int i = 0; i < 4; ++i) {
    display.SetTextCursor(2 + i, 2);
    display.PrintText(commands[i], true);
  }
  DrawPanel(display, kBattlePointsPanel);
  display.SetTextCursor(20, 2);
  display.PrintText("HP:", false);
  display.PrintNumber(game.state.hp);
  display.SetTextCursor(21, 2);
  display.PrintText("MP:", false);
  display.PrintNumber(game.state.mp);
  display.SetTextCursor(23, 2);
  display.PrintText("Rune", true);

  // None of the commands works yet: only Enter leaves.
  WaitForKey(game.platform.keyboard, {kEnterKey});

  // Covers the battle picture with colour index 0 before the palette goes to black.
  BattleTransition(display, 0.0f);
  FadeToColour(display, store, kBlack, 1);
  // Drawn under the black palette, so the player first sees the view in the last fade.
  game.DrawView();
  WaitRetraces(display, 10);
  FadeFromColour(display, store, kBlack, 16);
}

}  // namespace tileeng
