// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/error_report.h"

#include <string>

#include "platform/platform.h"

namespace tileeng {

namespace {

constexpr const char* kHitAnyKey = "Hit any key to return to system";
constexpr Micros kPauseBeforeKeyWait = 500000;
constexpr Micros kKeyPollStep = 1000;

// One step of the report. A second failure while reporting (or the window closing) must not
// stop the report from finishing and the program from ending.
template <typename Step>
void Attempt(Step step) {
  try {
    step();
  } catch (...) {
  }
}

void ShowOnScreen(Platform& platform, const std::string& text, bool newline) {
  if (platform.hardware.graphicsMode) platform.display.PrintText(text, newline);
}

void WaitForNewKey(Platform& platform) {
  Machine& machine = platform.machine;
  const Micros pauseEnd = machine.Now() + kPauseBeforeKeyWait;
  while (machine.Now() < pauseEnd) machine.Service(WaitKind::Sleep, pauseEnd);
  KeyQueue& keys = platform.hardware.keys;
  keys.Clear();
  const uint64_t presses = keys.PressCount();
  while (keys.PressCount() == presses) machine.Service(WaitKind::KeyPoll, machine.Now() + kKeyPollStep);
  keys.Clear();
}

}  // namespace

int ReportRuntimeError(Platform& platform, const RuntimeError& error, const ErrorLines& err) {
  const std::string line = error.ReportLine();
  err(line);
  if (!error.hostDetail().empty()) err("tileeng: " + error.hostDetail());
  Attempt([&] {
    ShowOnScreen(platform, "", true);
    ShowOnScreen(platform, line, true);
  });
  Attempt([&] { platform.machine.ShowFatalReport(line); });
  platform.files.AbandonAll();
  if (platform.machine.Interactive()) {
    Attempt([&] {
      ShowOnScreen(platform, "", true);
      ShowOnScreen(platform, kHitAnyKey, false);
      err(kHitAnyKey);
      WaitForNewKey(platform);  // a ProgramEnd (the window closed) ends the wait
      ShowOnScreen(platform, "", true);
    });
  }
  Attempt([&] {
    if (platform.hardware.graphicsMode) platform.display.SetTextMode();
  });
  return 1;
}

int FinishProgram(Platform& platform, const ErrorLines& err) {
  try {
    platform.files.CloseAll();
  } catch (const RuntimeError& error) {
    return ReportRuntimeError(platform, error, err);  // a save that could not be completed
  }
  if (platform.hardware.graphicsMode) platform.display.SetTextMode();
  return 0;
}

}  // namespace tileeng
