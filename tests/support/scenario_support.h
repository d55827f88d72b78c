// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Whole runs of the game in this process: a game directory, a script, RunGame.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/run_game.h"
#include "platform/png_file.h"
#include "platform/screen_image.h"
#include "support/game_fixture.h"

namespace tileeng::testing {

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline RunResult RunScript(const std::filesystem::path& gameDir, const std::filesystem::path& scriptFile,
                           const std::string& script, std::optional<Micros> clock = std::nullopt,
                           bool instantWipe = false) {
  WriteText(scriptFile, script);
  Options options;
  options.instantWipe = instantWipe;
  options.headless = true;
  options.script = scriptFile;
  options.dataDirectory = gameDir;
  options.clock = clock;
  std::ostringstream out, err;
  RunResult result;
  result.status = RunGame(options, out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

// The state line of a game at its start with the given position fields.
inline std::string ExpectedState(int viewX, int viewY, int facing, int walkFrame) {
  return "{\"hp\":12,\"mp\":3,\"novecks\":200,\"weaponName\":\"Sword\",\"armorName\":\"Titanium Vest\","
         "\"experience\":0,\"viewX\":" +
         std::to_string(viewX) + ",\"viewY\":" + std::to_string(viewY) + ",\"facing\":" + std::to_string(facing) +
         ",\"walkFrame\":" + std::to_string(walkFrame) + ",\"playerScreenY\":95,\"redrawPending\":0}\n";
}

}  // namespace tileeng::testing
