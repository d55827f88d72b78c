#pragma once
// The command menu beside the view: the hero's statistics and the commands for the info
// screens, loading and quitting.
#include "core/game.h"

namespace tileeng {

// Returns to the walking loop after Enter, or after a load, with the view redrawn.
void CommandMenu(Game& game);

}  // namespace tileeng
