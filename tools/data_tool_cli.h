#pragma once
// The command line of tileeng-data: its subcommands, their arguments and exit statuses.
#include <ostream>

namespace tileeng::datatool {

// Parses and runs one command. Returns the exit status: 0 on success, 1 when the command
// failed or found problems (reported on `err`, or on `out` for check), CLI11's status for a
// bad command line.
int RunDataTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace tileeng::datatool
