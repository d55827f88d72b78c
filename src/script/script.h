// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The replay script: one command a line, run on the machine's clock by a ScriptRunner.
//   key NAME [COUNT] | wait MS | shot FILE | dump FILE | state
// Blank lines and lines starting with '#' are ignored.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hardware.h"
#include "platform/host_result.h"
#include "platform/machine.h"

namespace tileeng {

// Twelve bytes a command, so that a replay of hours takes a few megabytes.
struct ScriptCommand {
  enum class Kind : uint8_t { Key, Wait, Shot, Dump, State };
  Kind kind = Kind::Wait;
  KeyPress key;        // Key
  uint32_t value = 0;  // Key: the count; Wait: milliseconds; Shot, Dump: the file's index in Script::files
  int32_t line = 0;    // line number in the script file

  int Count() const { return static_cast<int>(value); }
  Micros WaitMicros() const { return Micros{value} * 1000; }
};

struct Script {
  std::string fileName;  // as named on the command line, for messages
  std::vector<ScriptCommand> commands;
  std::vector<std::string> files;  // the files of the shots and dumps

  const std::string& FileOf(const ScriptCommand& command) const { return files[command.value]; }
};

// Larger than any replay: a script file beyond it is refused before it is parsed.
inline constexpr size_t kMaxScriptBytes = 16u << 20;
// The most virtual time the waits of one script may add up to.
inline constexpr int64_t kMaxScriptMillis = 1000LL * 60 * 60 * 24 * 7;
// The most key presses the key commands of one script may add up to: far more than any replay
// gives, few enough that queueing them all takes a moment.
inline constexpr int64_t kMaxScriptKeyPresses = 10'000'000;

// "FILE:LINE: reason" for a malformed line. Shot and dump file names are made absolute against
// the working directory of the moment.
Result<Script> ParseScript(std::string_view text, const std::string& fileName);
// "FILE: reason" for a file that cannot be read or is larger than kMaxScriptBytes.
Result<Script> LoadScript(const std::filesystem::path& file);

// Runs a script against the machine's hardware as time passes.
class ScriptRunner {
 public:
  ScriptRunner(const Script& script, Hardware& hardware, std::function<std::string()> stateLine, std::ostream& out);

  bool Started() const { return started_; }
  // The script begins at the game's first key poll.
  void Start(Micros now);
  // Runs every command due at `now`. Throws ProgramEnd once the last command has run and its
  // wait is over; HostFailure ("FILE:LINE: PATH: reason") when a shot or dump cannot be written.
  void RunDue(Micros now);
  // When the next command is due; time must not pass beyond it.
  Micros NextCommandTime() const { return nextAt_; }
  // Whether a command that shows the screen or the game's state (shot, dump, state), or the
  // script's end, falls at or before `until`. Before the start it may always.
  bool LooksBy(Micros until) const;

 private:
  const Script& script_;
  Hardware& hardware_;
  std::function<std::string()> stateLine_;
  std::ostream& out_;
  size_t next_ = 0;
  bool started_ = false;
  Micros nextAt_ = 0;
};

}  // namespace tileeng
