#pragma once
// The replay script: one command a line, run on the machine's clock by a ScriptRunner.
//   key NAME [COUNT] | wait MS | shot FILE | dump FILE | state
// Blank lines and lines starting with '#' are ignored.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hardware.h"
#include "platform/machine.h"

namespace tileeng {

struct ScriptCommand {
  enum class Kind { Key, Wait, Shot, Dump, State };
  Kind kind = Kind::Wait;
  KeyPress key;            // Key
  int count = 1;           // Key
  Micros waitMicros = 0;   // Wait
  std::string file;        // Shot, Dump
  int line = 0;            // line number in the script file
};

struct Script {
  std::string fileName;  // as named on the command line, for messages
  std::vector<ScriptCommand> commands;
};

// A command that could not be carried out (a shot or dump file that cannot be written):
// "FILE:LINE: reason". Ends the run; it is no error of the game.
class ScriptFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Nothing and *error = "FILE:LINE: reason" for a malformed line. Shot and dump file names are
// made absolute against the working directory of the moment.
std::optional<Script> ParseScript(std::string_view text, const std::string& fileName, std::string* error);
std::optional<Script> LoadScript(const std::filesystem::path& file, std::string* error);

// Runs a script against the machine's hardware as time passes.
class ScriptRunner {
 public:
  ScriptRunner(const Script& script, Hardware& hardware, std::function<std::string()> stateLine,
               std::ostream& out);

  bool Started() const { return started_; }
  // The script begins at the game's first key poll.
  void Start(Micros now);
  // Runs every command due at `now`. Throws ProgramEnd once the last command has run and its
  // wait is over; ScriptFailure when a shot or dump cannot be written.
  void RunDue(Micros now);
  // When the next command is due; time must not pass beyond it.
  Micros NextCommandTime() const { return nextAt_; }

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
