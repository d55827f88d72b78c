#pragma once
// The four info screens of the command menu. Each draws its panels in the left part of the
// screen, runs its own key loop, and redraws the view before it returns.
#include "core/game.h"

namespace tileeng {

void ItemsScreen(Game& game);
void MagicScreen(Game& game);
void OptionsScreen(Game& game);
void StatusScreen(Game& game);

}  // namespace tileeng
