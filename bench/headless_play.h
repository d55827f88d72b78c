// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A long scripted play for the headless backend: laps of walking around a square, with the
// command menu, its screens, saves and loads between laps, and every battle that the steps
// roll left with Enter.
#include <filesystem>
#include <string>

#include "platform/machine.h"

namespace tileeng::bench {

// Laps of the play that the benchmark and scripts/bench.sh run: about 4 minutes of virtual time.
inline constexpr int kPlayLaps = 40;

struct HeadlessPlay {
  std::string script;        // the script text, with a `state` line after every step and screen
  std::string expected;      // what the play prints: its `state` lines, each showing the key acted on
  Micros clock = 0;          // time of day at the start, which decides where the battles fall
  Micros virtualMicros = 0;  // virtual time the script lasts (the sum of its waits)
  int steps = 0;
  int battles = 0;
  int menuVisits = 0;
  int saves = 0;
  int loads = 0;
};

// Which steps start a battle depends on the moment of each step, so the play is found by
// running it: a battle shows as the first step after it that was not acted on, and an Enter
// that leaves the battle is put after the step that started it. `gameDirectory` must hold the
// bench game directory; `workDirectory` receives the script file.
HeadlessPlay FindHeadlessPlay(const std::filesystem::path& gameDirectory, const std::filesystem::path& workDirectory,
                              int laps);

}  // namespace tileeng::bench
