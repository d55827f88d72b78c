// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game from its start to its end, whatever the backend: the normal end, the run-time error
// report, or a host-side failure that ended it (a script's shot that could not be written).
// Returns the exit status; the report and the failure go to `err`.
#include "core/game.h"
#include "platform/error_report.h"
#include "platform/platform.h"

namespace tileeng {

int PlayGame(Game& game, Platform& platform, const ErrorLines& err);

}  // namespace tileeng
