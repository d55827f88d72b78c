#pragma once
// The save and load dialogs and the saved-game files 1.gsv to 5.gsv in "saved": ten lines,
// viewX, viewY, facing, hp, mp, novecks, experience, armorName, weaponName and a reserved 0.
#include "core/game.h"

namespace tileeng {

// Asks for a slot, writes the game into it, confirms for a second and redraws the view.
void SaveGame(Game& game);
// Asks for a slot, reads the game from it unchecked, shows "Loading..." for a second and
// redraws the view at the loaded position.
void LoadGame(Game& game);

}  // namespace tileeng
