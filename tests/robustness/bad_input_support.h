// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Whole games on broken input files: a game directory to break, a run of it, and what the
// run must end with.
#include <gtest/gtest.h>

#include <string>

#include "support/game_fixture.h"
#include "support/scenario_support.h"

namespace tileeng::testing {

// The line the run-time error report shows for `message`, up to the location.
inline std::string ReportFor(const std::string& message) { return message + " in module TILEENG  at address "; }

// A run that ended through the run-time error report with `message`, and only that report.
inline ::testing::AssertionResult EndedWithReport(const RunResult& run, const std::string& message) {
  if (run.status != 1) return ::testing::AssertionFailure() << "status " << run.status << ", err: " << run.err;
  if (run.err.find(ReportFor(message)) == std::string::npos)
    return ::testing::AssertionFailure() << "no \"" << message << "\" report in: " << run.err;
  if (run.err.find(" in module TILEENG") != run.err.rfind(" in module TILEENG"))
    return ::testing::AssertionFailure() << "more than one report in: " << run.err;
  return ::testing::AssertionSuccess();
}

// A game directory with a 60 x 60 grass map, to be broken by each case.
class BrokenGame : public ::testing::Test {
 protected:
  void SetUp() override { MakeGameDirectory(game(), GrassMap()); }
  std::filesystem::path game() const { return dir_.path() / "game"; }
  RunResult Run(const std::string& script, std::optional<Micros> clock = std::nullopt) {
    return RunScript(game(), dir_.path() / "script.txt", script, clock);
  }

  TempDir dir_;
};

}  // namespace tileeng::testing
