/*
 * Fills the table of four functions through which the walking loop opens these screens.
 */
#include "ui/screens.h"

#include "ui/battle_screen.h"
#include "ui/command_menu.h"
#include "ui/saved_games.h"

namespace tileeng {

ScreenHooks MakeScreenHooks() {
  return ScreenHooks{.saveGame = SaveGame, .loadGame = LoadGame, .commandMenu = CommandMenu, .battleScreen = BattleScreen};
}

}  // namespace tileeng
