// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The command line of tileeng.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string_view>

#include "platform/machine.h"

namespace tileeng {

struct Options {
  bool headless = false;
  std::optional<std::filesystem::path> script;
  std::optional<Micros> clock;  // time of day at start, microseconds since midnight
  std::optional<std::filesystem::path> dataDirectory;
  // --watch SRC_DIR: the sources of the game, built and taken into the running game when one is
  // saved.
  std::optional<std::filesystem::path> watchDirectory;
  // Window only.
  bool squarePixels = false;  // --aspect square; 4:3 otherwise
  bool integerScaling = false;
  bool fullscreen = false;
  int scale = 3;
  bool trace = false;
  // --wipe instant: the battle wipe at this machine's speed; paced (the default) as on a PC of
  // the game's day. Headless too; in the window it is remembered with the window settings.
  bool instantWipe = false;
  bool keyGuideAtStart = false;  // --key-guide: at this start, whatever settings.ini says
  // Which window settings the command line gave: those override the remembered ones for this
  // run only (every on/off one has its --no-... form).
  struct Given {
    bool aspect = false;
    bool integerScaling = false;
    bool fullscreen = false;
    bool scale = false;
    bool wipe = false;
    bool keyGuide = false;
  } given;
};

struct ParsedOptions {
  std::optional<Options> options;  // nothing: stop with exitStatus (help shown, or bad arguments)
  int exitStatus = 0;
};

// Help goes to `out` with status 0; bad arguments give a usage message on `err`, status 2.
ParsedOptions ParseOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// "HH:MM:SS" or "HH:MM:SS.cc" (hours 0 to 23, hundredths two digits) as microseconds since
// midnight.
std::optional<Micros> ParseClock(std::string_view text);

}  // namespace tileeng
