// SPDX-License-Identifier: GPL-2.0-or-later
// Broken replay scripts: each is refused as a whole, before the game starts, with a message
// naming its line, and the program exits with status 2.
#include "bad_input_support.h"

namespace tileeng {
namespace {

struct ScriptCase {
  const char* what;
  std::string script;
  std::string message;  // after "FILE:"
};

class ScriptFile : public testing::BrokenGame {};

std::string Repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

TEST_F(ScriptFile, EachIsRefusedWithItsLineAndReason) {
  const ScriptCase cases[] = {
      {"an unknown command", "state\njump 3\n", "2: unknown command 'jump'"},
      {"a command in capitals", "KEY Right\n", "1: unknown command 'KEY'"},
      {"an unknown key", "key Sideways\n", "1: unknown key name 'Sideways'"},
      {"a key name in the wrong case", "key enter\n", "1: unknown key name 'enter'"},
      {"a negative wait", "wait -5\n", "1: wait must be a whole number of milliseconds, 0 or more, not '-5'"},
      {"a wait with a unit", "wait 5ms\n", "1: wait must be a whole number of milliseconds, 0 or more, not '5ms'"},
      {"a wait past any number", "wait 99999999999999999999\n",
       "1: wait must be a whole number of milliseconds, 0 or more, not '99999999999999999999'"},
      {"a negative key count", "key Up -1\n", "1: key count must be a whole number from 0 to 100000, not '-1'"},
      {"a key count too large", "key Up 100001\n",
       "1: key count must be a whole number from 0 to 100000, not '100001'"},
      {"key without a name", "# keys\n\nkey\n", "3: 'key' needs a key name"},
      {"wait without a time", "wait\n", "1: 'wait' needs a number of milliseconds"},
      {"shot without a file", "shot\r\n", "1: 'shot' needs a file name"},
      {"dump without a file", "dump   \n", "1: 'dump' needs a file name"},
      {"too many arguments", "key Up 2 3\n", "1: 'key' takes at most 2, extra '3'"},
      {"state with an argument", "state now\n", "1: 'state' takes no arguments, extra 'now'"},
      {"a wait of more than a week", "wait 3000000000\n", "1: the waits add up to more than a week (604800000 ms)"},
      {"waits that add up to more than a week", "wait 400000000\nkey Up\nwait 300000000\n",
       "3: the waits add up to more than a week (604800000 ms)"},
      {"a control byte in a command", "ju\x1B[2Jmp\n", "1: unknown command 'ju\\x1B[2Jmp'"},
      {"a NUL in a key name", std::string("key a\0b\n", 8), "1: unknown key name 'a\\0b'"},
      // A word is quoted up to 60 bytes, cut at the start of a character.
      {"a command of 60 letters", std::string(60, 'x') + "\n", "1: unknown command '" + std::string(60, 'x') + "'"},
      {"a command of a megabyte", std::string(1 << 20, 'x') + "\n",
       "1: unknown command '" + std::string(60, 'x') + "...'"},
      {"a long key name of two-byte letters", "key a" + Repeated("\xC3\xA9", 40) + "\n",
       "1: unknown key name 'a" + Repeated("\xC3\xA9", 29) + "...'"},
      {"control bytes past the cut", "wait " + std::string(59, '1') + "\x1B[2J\n",
       "1: wait must be a whole number of milliseconds, 0 or more, not '" + std::string(59, '1') + "\\x1B...'"},
  };
  // A game that started would end with status 1: it has no map.
  std::filesystem::remove_all(game() / "maps");
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.what);
    testing::RunResult run = Run(c.script);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, (dir_.path() / "script.txt").string() + ":" + c.message + "\n");
    EXPECT_EQ(run.out, "");
  }
}

// A script's name is shown with its control bytes escaped, as every host path is.
TEST_F(ScriptFile, ControlBytesOfItsNameAreEscaped) {
  const std::filesystem::path script = dir_.path() / "new\nline\x1B[2J.txt";
  testing::WriteText(script, "jump\n");
  Options options;
  options.headless = true;
  options.script = script;
  options.dataDirectory = game();
  std::ostringstream out, err;
  EXPECT_EQ(RunGame(options, out, err), 2);
  EXPECT_EQ(err.str(), dir_.path().string() + "/new\\x0Aline\\x1B[2J.txt:1: unknown command 'jump'\n");
  options.script = dir_.path() / "gone\t.txt";
  err.str("");
  EXPECT_EQ(RunGame(options, out, err), 2);
  EXPECT_EQ(err.str(), dir_.path().string() + "/gone\\x09.txt: No such file or directory\n");
}

// A script of nothing runs no command: the game starts and ends at its first key poll.
TEST_F(ScriptFile, AnEmptyScriptEndsTheGameAtOnce) {
  testing::RunResult run = Run("\n# nothing\n\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace tileeng
