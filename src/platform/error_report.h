#pragma once
// The fatal run-time error report: the report line on the screen and on standard error,
// channels closed, "Hit any key to return to system" for a person at the machine, text mode.
#include "platform/runtime_error.h"

namespace tileeng {

class Platform;

// Shows the report and puts the display back in text mode. Returns the exit status (1).
int ReportRuntimeError(Platform& platform, const RuntimeError& error);
// Normal program end after ProgramEnd reached main: channels closed, text mode. Returns 0.
int FinishProgram(Platform& platform);

}  // namespace tileeng
