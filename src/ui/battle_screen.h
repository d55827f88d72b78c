#pragma once
// The battle screen an encounter opens.
#include "core/game.h"

namespace tileeng {

// Fade to green, the battle picture with its panels, a wait for Enter, the wipe and the
// fade back into the walking view. Changes nothing in the game state.
void BattleScreen(Game& game);

}  // namespace tileeng
