// SPDX-License-Identifier: GPL-2.0-or-later
// Carrying out a replay script on the machine's clock.
#include <ostream>

#include "platform/atomic_file.h"
#include "platform/runtime_error.h"
#include "platform/screen_image.h"
#include "script/script.h"

namespace tileeng {
namespace {

// Carries out a script's commands in order as time reaches them, and tells ahead whether one of
// them will look at the screen. Start sets the first due time, RunDue then moves next_ and nextAt_
// on, and LooksBy walks the same commands without running them. Only a wait moves the due time, so
// commands between two waits run at the same moment. A dump holds the screen bytes followed by the
// palette bytes.
Status WriteDump(const std::string& file, const Hardware& hardware) {
  std::vector<uint8_t> bytes(hardware.screen.begin(), hardware.screen.end());
  bytes.insert(bytes.end(), hardware.dac.rgb.begin(), hardware.dac.rgb.end());
  return ReplaceFile(file, bytes);
}

}  // namespace

ScriptRunner::ScriptRunner(const Script& script, Hardware& hardware, std::function<std::string()> stateLine,
                           std::ostream& out)
    : script_(script), hardware_(hardware), stateLine_(std::move(stateLine)), out_(out) {}

void ScriptRunner::Start(Micros now) {
  started_ = true;
  next_ = 0;
  nextAt_ = now;
}

void ScriptRunner::RunDue(Micros now) {
  if (!started_) return;
  while (nextAt_ <= now) {
    // Tested only once the due time is reached, so a wait at the end of the script still runs its
    // full length.
    if (next_ == script_.commands.size()) throw ProgramEnd{};
    const ScriptCommand& command = script_.commands[next_++];
    Status done = Ok();
    switch (command.kind) {
      case ScriptCommand::Kind::Key:
        for (int i = 0; i < command.Count(); ++i) hardware_.keys.Press(command.key);
        break;
      case ScriptCommand::Kind::Wait:
        // Added to the due time, not to `now`, so late calls cause no drift: due at 1000, a wait
        // of 2 ms gives 3000 even when `now` is 5000, and the loop goes on at once.
        nextAt_ += command.WaitMicros();
        break;
      case ScriptCommand::Kind::Shot:
        done = WriteScreenPng(script_.FileOf(command), hardware_);
        break;
      case ScriptCommand::Kind::Dump:
        done = WriteDump(script_.FileOf(command), hardware_);
        break;
      case ScriptCommand::Kind::State:
        out_ << (stateLine_ ? stateLine_() : std::string("{}")) << '\n' << std::flush;
        break;
    }
    if (!done)
      throw HostFailure(FileError(script_.fileName + ":" + std::to_string(command.line), done.error().message));
  }
}

bool ScriptRunner::LooksBy(Micros until) const {
  if (!started_) return true;
  // A copy, so that looking ahead leaves the runner where it was.
  Micros at = nextAt_;
  for (size_t i = next_; at <= until; ++i) {
    // The end counts as a look, because RunDue ends the program there with the screen as it
    // stands.
    if (i == script_.commands.size()) return true;
    const ScriptCommand& command = script_.commands[i];
    switch (command.kind) {
      case ScriptCommand::Kind::Shot:
      case ScriptCommand::Kind::Dump:
      case ScriptCommand::Kind::State:
        return true;
      case ScriptCommand::Kind::Wait:
        at += command.WaitMicros();
        break;
      case ScriptCommand::Kind::Key:
        break;
    }
  }
  return false;
}

}  // namespace tileeng
