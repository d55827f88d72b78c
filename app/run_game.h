// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One whole run of the game with the given options; returns the exit status.
#include <iosfwd>

#include "app/options.h"

namespace tileeng {

// 0 for every normal end (Esc, the exit sequence, the end of a script), 1 after the run-time
// error report or when there is no game directory, 2 for a script that cannot be read.
// Everything the run writes to standard output and standard error goes to `out` and `err`.
int RunGame(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace tileeng
