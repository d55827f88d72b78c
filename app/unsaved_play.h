// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Whether a player who leaves now would lose play: the fields a saved game keeps differ from
// those of the game as it started and from those of every slot in the saved folder. A page
// asks it before it lets the player close it without a word.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "core/game_state.h"

namespace tileeng {

// The fields a saved game keeps are equal (walking frame and screen row are not kept).
bool SameSavedFields(const GameState& a, const GameState& b);

// The fields of the saved game `bytes`, read as a load reads them, over `base`; nothing when
// they are not a saved game the load would take.
std::optional<GameState> SavedFieldsOf(std::span<const uint8_t> bytes, const GameState& base);

// `now` is neither `start` nor the game of any slot file (1.gsv to 5.gsv) in `savedFolder`.
bool PlayUnsaved(const GameState& now, const GameState& start, const std::filesystem::path& savedFolder);

}  // namespace tileeng
