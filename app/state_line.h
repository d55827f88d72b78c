// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The `state` line of scripted runs: the game's state fields as one line of JSON.
#include <string>

#include "core/game_state.h"

namespace tileeng {

// {"hp":12,"mp":3,...} with the fields by name, in declaration order.
std::string StateLine(const GameState& state);

}  // namespace tileeng
