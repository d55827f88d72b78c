#pragma once
// The orderly way out of the game, from "q" in the command menu: confirmation, the offer to
// save, the hero turned to face down, a fade to black, the farewell lines, a fade in, Enter.
#include "core/game.h"

namespace tileeng {

// Returns (with the view redrawn) only when the player answers "2" to "Are you sure you
// want to exit?"; otherwise ends the program.
void ExitSequence(Game& game);

}  // namespace tileeng
