// Carrying out a replay script on the machine's clock.
#include <fstream>
#include <ostream>

#include "platform/script/script.h"
#include "platform/runtime_error.h"
#include "platform/screen_image.h"

namespace tileeng {
namespace {

// The file is the screen bytes followed directly by the DAC bytes, with no header between them.
// `*error` is left alone on success.
void WriteDump(const std::string& file, const Hardware& hardware, std::string* error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(hardware.screen.data()), static_cast<std::streamsize>(hardware.screen.size()));
  out.write(reinterpret_cast<const char*>(hardware.dac.rgb.data()), static_cast<std::streamsize>(hardware.dac.rgb.size()));
  out.close();
  // Stream failures stick, so this one test after the close covers the open, both writes and the
  // final flush.
  if (!out) *error = "cannot write the dump file";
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
  // Only a Wait moves `nextAt_`, so all commands up to the next wait run in one call. The wait is
  // added to the due time, not to `now`, so a late call causes no drift: started at 0 with waits
  // of 100000 and 50000, a call at 120000 still leaves 150000 as the next due time.
  while (nextAt_ <= now) {
    // Tested only once `nextAt_` has been reached, so a trailing wait runs out first; an empty
    // script ends at the first call after Start.
    if (next_ == script_.commands.size()) throw ProgramEnd{};
    const ScriptCommand& command = script_.commands[next_++];
    std::string error;
    switch (command.kind) {
      case ScriptCommand::Kind::Key:
        for (int i = 0; i < command.count; ++i) hardware_.keys.Press(command.key);
        break;
      case ScriptCommand::Kind::Wait:
        nextAt_ += command.waitMicros;
        break;
      case ScriptCommand::Kind::Shot:
        if (!WriteScreenPng(command.file, hardware_, &error)) error = "cannot write the shot: " + error;
        break;
      case ScriptCommand::Kind::Dump:
        WriteDump(command.file, hardware_, &error);
        break;
      case ScriptCommand::Kind::State:
        out_ << (stateLine_ ? stateLine_() : std::string("{}")) << '\n' << std::flush;
        break;
    }
    if (!error.empty())
      throw ScriptFailure(script_.fileName + ":" + std::to_string(command.line) + ": " + command.file + ": " + error);
  }
}

}  // namespace tileeng
