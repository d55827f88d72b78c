// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The fatal run-time error report: the report line on the screen and on standard error,
// channels closed, "Hit any key to return to system" for a person at the machine, text mode.
#include <functional>
#include <iosfwd>
#include <string_view>

#include "platform/runtime_error.h"

namespace tileeng {

class Platform;

// The program's standard error, a line at a time (without its newline). The browser's is no
// stream: a stream would bring the whole of the library's locales into its download.
using ErrorLines = std::function<void(std::string_view line)>;
// Lines to a stream, each ended and flushed (error_lines.cpp: a build without streams never
// links it).
ErrorLines LinesTo(std::ostream& stream);

// Shows the report (on the screen and on `err`) and puts the display back in text mode.
// Returns the exit status (1).
int ReportRuntimeError(Platform& platform, const RuntimeError& error, const ErrorLines& err);
// Normal program end after ProgramEnd reached main: channels closed, text mode. Returns 0, or
// 1 after the report of an output file that could not be completed.
int FinishProgram(Platform& platform, const ErrorLines& err);

}  // namespace tileeng
