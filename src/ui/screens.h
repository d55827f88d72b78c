// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Every screen of the game, and the hook table through which the walking loop opens them.
// Each screen runs its own key loop; those opened from the world redraw the view before they
// return. Where each lives:
//   command_menu.cpp   the command menu beside the view (Enter in the world)
//   info_screens.cpp   its Items, Magic, Options and Status screens
//   saved_games.cpp    the save and load dialogs ("s", "l") and the saved-game files
//   exit_sequence.cpp  quitting ("q" in the command menu) and the farewell screen
//   battle_screen.cpp  the battle screen of an encounter; battle_transition.cpp its wipe
// Their panels are the named regions of screen_regions.h, drawn with panel.h.
#include "core/game.h"

namespace tileeng {

// The statistics and the commands for the info screens, loading and quitting. Returns to the
// walking loop after Enter, or after a load, with the view redrawn.
void CommandMenu(Game& game);

// The info screens of the command menu, drawn in the left part of the screen so that the
// menu stays visible beside them.
void ItemsScreen(Game& game);
void MagicScreen(Game& game);
void OptionsScreen(Game& game);
void StatusScreen(Game& game);

// The saved-game files 1.gsv to 5.gsv in the saved directory hold ten lines: viewX, viewY,
// facing, hp, mp, novecks, experience, armorName, weaponName and a reserved 0.
// Both dialogs ask for a slot and end with the view redrawn: kDone after the slot was written
// or read, kClosed after Esc at the slot prompt (no file touched), kFailed after a slot that
// could not be written or read, whose message stays for a second (the game is unchanged).
enum class SlotDialogEnd { kDone, kClosed, kFailed };
// Writes the game into the slot and confirms for a second; a failed save keeps the slot's
// earlier game.
SlotDialogEnd SaveGame(Game& game);
// Reads the game from the slot unchecked, shows "Loading..." for a second and redraws the view
// at the loaded position; only a complete read changes the game.
SlotDialogEnd LoadGame(Game& game);

// The orderly way out, from "q" in the command menu: confirmation, the offer to save, the hero
// turned to face down, a fade to black, the farewell lines, a fade in, Enter. Returns (with
// the view redrawn) only when the player answers "2" to "Are you sure you want to exit?";
// otherwise ends the program.
void ExitSequence(Game& game);

// Fade to green, the battle picture with its panels, a wait for Enter, the wipe and the fade
// back into the walking view. Changes nothing in the game state.
void BattleScreen(Game& game);

// "s" the save dialog, "l" the load dialog, Enter the command menu, an encounter the battle
// screen.
inline ScreenHooks MakeScreenHooks() {
  return ScreenHooks{
      .saveGame = SaveGame, .loadGame = LoadGame, .commandMenu = CommandMenu, .battleScreen = BattleScreen};
}

}  // namespace tileeng
