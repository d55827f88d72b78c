#pragma once
// The screens the walking loop opens: "s" the save dialog, "l" the load dialog, Enter the
// command menu, an encounter the battle screen.
#include "core/game.h"

namespace tileeng {

ScreenHooks MakeScreenHooks();

}  // namespace tileeng
