// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The command line of tileeng-data: its subcommands, their arguments and exit statuses.
#include <ostream>

namespace tileeng::datatool {

// Exit status of a command line that cannot be run (unknown command, option or argument
// count), after the usage message, as the game itself exits.
inline constexpr int kBadCommandLine = 2;

// Parses and runs one command. Returns the exit status: 0 on success (and for --help), 1 when
// the command failed or found problems (reported on `err`, or on `out` for check),
// kBadCommandLine for a bad command line.
int RunDataTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace tileeng::datatool
