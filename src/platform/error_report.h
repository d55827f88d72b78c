// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The fatal run-time error report: the report line on the screen and on standard error,
// channels closed, "Hit any key to return to system" for a person at the machine, text mode.
#include <iosfwd>

#include "platform/runtime_error.h"

namespace tileeng {

class Platform;

// Shows the report (on the screen and on `err`, the program's standard error) and puts the
// display back in text mode. Returns the exit status (1).
int ReportRuntimeError(Platform& platform, const RuntimeError& error, std::ostream& err);
// Normal program end after ProgramEnd reached main: channels closed, text mode. Returns 0, or
// 1 after the report of an output file that could not be completed.
int FinishProgram(Platform& platform, std::ostream& err);

}  // namespace tileeng
