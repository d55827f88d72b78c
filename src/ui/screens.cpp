#include "ui/screens.h"

#include "ui/command_menu.h"
#include "ui/saved_games.h"

namespace tileeng {

ScreenHooks MakeScreenHooks() {
  return ScreenHooks{.saveGame = SaveGame, .loadGame = LoadGame, .commandMenu = CommandMenu};
}

}  // namespace tileeng
