// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the program tells the window backend when it opens a window: the command line's and
// settings.ini's choices. The program sees the window only through this and the module's entry.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/hardware.h"
#include "platform/machine.h"

namespace tileeng {

struct Script;

// What the player chooses on the settings page and settings.ini keeps.
struct WindowSettings {
  bool squarePixels = false;  // default: the 320 x 200 screen stretched to 4:3
  bool integerScaling = false;
  bool fullscreen = false;
  int scale = 3;                 // window size: 320*scale wide (4:3: 240*scale high)
  bool instantWipe = false;      // the battle wipe at this machine's speed, not a PC's of its day
  bool keyGuideAtStart = false;  // the key guide at every start, not only the first
  int deadZone = 25;             // the controller stick's, in percent of its travel
  bool keyGuideShown = false;    // false: the first start, which shows the key guide once
  friend bool operator==(const WindowSettings&, const WindowSettings&) = default;
};

struct WindowOptions {
  std::optional<Micros> clock;     // time of day at start; real local time when empty
  const Script* script = nullptr;  // replay on real time
  std::function<std::string()> stateLine;
  WindowSettings settings;      // this run's: settings.ini's with the command line's over them
  WindowSettings remembered;    // settings.ini's, and what the player changes in the game
  bool trace = false;           // key-to-present latency figures on `err`
  std::ostream* out = nullptr;  // the program's standard output (script `state` lines)
  std::ostream* err = nullptr;  // its standard error (messages, screenshots, trace)
};

}  // namespace tileeng
