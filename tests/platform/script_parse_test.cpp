// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/pc_keys.h"
#include "script/script.h"
#include "support/game_fixture.h"

namespace tileeng {
namespace {

// Checks the replay script language from key names up to whole files. KeyByName turns a name into
// the ASCII and scan code pair a PC BIOS would give, and ParseScript uses such names when it turns
// text into a list of commands that remember their line numbers. Malformed text gives an error
// that starts with the script's name and line, and the sums of waits and key presses are bounded.
// LoadScript does the same for a file on disk.
TEST(KeyByName, NamedAndPrintableKeysGiveBiosCodes) {
  struct Case {
    const char* name;
    uint8_t ascii;
    uint8_t scan;
  };
  // Keys that type no character have ASCII 0 and are told apart by scan code. A shifted character
  // shares the scan code of its key: 's' and 'S' are both 0x1F, and '#' has the 0x04 of the 3 key.
  const Case cases[] = {
      {"Up", 0, 0x48},   {"Down", 0, 0x50}, {"Left", 0, 0x4B},   {"Right", 0, 0x4D},     {"Enter", 13, 0x1C},
      {"Esc", 27, 0x01}, {"Tab", 9, 0x0F},  {"Space", 32, 0x39}, {"Backspace", 8, 0x0E}, {"PageDown", 0, 0x51},
      {"F1", 0, 0x3B},   {"F10", 0, 0x44},  {"F12", 0, 0x86},    {"s", 's', 0x1F},       {"S", 'S', 0x1F},
      {"l", 'l', 0x26},  {"1", '1', 0x02},  {"5", '5', 0x06},    {"q", 'q', 0x10},       {"#", '#', 0x04},
      {"`", '`', 0x29},  {"?", '?', 0x35},
  };
  for (const Case& c : cases) {
    auto key = KeyByName(c.name);
    ASSERT_TRUE(key.has_value()) << c.name;
    EXPECT_EQ(*key, (KeyPress{c.ascii, c.scan})) << c.name;
  }
}

TEST(KeyByName, RefusesUnknownNames) {
  // Names are case-sensitive, and a name of one character must be printable ASCII, which rules out
  // the control character 0x01 and the byte 0xE9.
  for (const char* name : {"up", "ESC", "F13", "F0", "", "ss", "\x01", "\xE9"})
    EXPECT_FALSE(KeyByName(name).has_value()) << name;
}

TEST(ParseScript, ReadsEveryCommandWithItsLine) {
  auto script = ParseScript(
      "# a replay\r\n\r\nkey Right\n  key s 3\nwait 250\n\tshot a.png\ndump /tmp/b.bin\nstate\n   # indented "
      "comment\nkey # 2\n",
      "walk.txt");
  ASSERT_TRUE(script) << script.error().message;
  const auto& c = script->commands;
  ASSERT_EQ(c.size(), 7u);
  EXPECT_EQ(script->fileName, "walk.txt");

  EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Key);
  EXPECT_EQ(c[0].key, (KeyPress{0, 0x4D}));
  // A key without a count is pressed once.
  EXPECT_EQ(c[0].Count(), 1);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[1].key, (KeyPress{'s', 0x1F}));
  EXPECT_EQ(c[1].Count(), 3);
  EXPECT_EQ(c[2].kind, ScriptCommand::Kind::Wait);
  EXPECT_EQ(c[2].WaitMicros(), 250000);
  EXPECT_EQ(c[3].kind, ScriptCommand::Kind::Shot);
  // A relative file name ends up under the current directory here, while the absolute one below is
  // kept as written.
  EXPECT_EQ(std::filesystem::path(script->FileOf(c[3])), std::filesystem::current_path() / "a.png");
  EXPECT_EQ(c[4].kind, ScriptCommand::Kind::Dump);
  EXPECT_EQ(script->FileOf(c[4]), "/tmp/b.bin");
  EXPECT_EQ(c[5].kind, ScriptCommand::Kind::State);
  EXPECT_EQ(c[5].line, 8);
  EXPECT_EQ(c[6].key, (KeyPress{'#', 0x04}));
  EXPECT_EQ(c[6].Count(), 2);
  EXPECT_EQ(c[6].line, 10);
}

TEST(ParseScript, RefusesMalformedLinesWithFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Numbers must be plain digits: a sign, a fraction or a value too big for 64 bits gets the same
  // message as text. The messages are compared whole, so a change of wording in the parser has to
  // be made here too.
  const Case cases[] = {
      {"jump\n", "s.txt:1: unknown command 'jump'"},
      {"state\nKey Up\n", "s.txt:2: unknown command 'Key'"},
      {"key\n", "s.txt:1: 'key' needs a key name"},
      {"key up\n", "s.txt:1: unknown key name 'up'"},
      {"key Up -1\n", "s.txt:1: key count must be a whole number from 0 to 100000, not '-1'"},
      {"key Up x\n", "s.txt:1: key count must be a whole number from 0 to 100000, not 'x'"},
      {"key Up 2 3\n", "s.txt:1: 'key' takes at most 2, extra '3'"},
      {"\n# c\nwait\n", "s.txt:3: 'wait' needs a number of milliseconds"},
      {"wait -5\n", "s.txt:1: wait must be a whole number of milliseconds, 0 or more, not '-5'"},
      {"wait 1.5\n", "s.txt:1: wait must be a whole number of milliseconds, 0 or more, not '1.5'"},
      {"wait +5\n", "s.txt:1: wait must be a whole number of milliseconds, 0 or more, not '+5'"},
      {"wait 99999999999999999999\n",
       "s.txt:1: wait must be a whole number of milliseconds, 0 or more, not '99999999999999999999'"},
      {"wait 5 6\n", "s.txt:1: 'wait' takes at most 1, extra '6'"},
      {"shot\n", "s.txt:1: 'shot' needs a file name"},
      {"dump a b\n", "s.txt:1: 'dump' takes at most 1, extra 'b'"},
      {"state now\n", "s.txt:1: 'state' takes no arguments, extra 'now'"},
  };
  for (const Case& c : cases) {
    auto script = ParseScript(c.text, "s.txt");
    // The loop must stop here if the script was read, because error() is only meaningful on a
    // failure.
    ASSERT_FALSE(script) << c.text;
    EXPECT_EQ(script.error().message, c.error);
  }
}

std::string Repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

TEST(ParseScript, BoundsTheSumsOfItsWaitsAndKeyPresses) {
  struct Case {
    std::string text;
    const char* error;  // nullptr: the script is read
  };
  const std::string fullOfKeys = Repeated("key a 100000\n", 100);  // 10,000,000 presses
  const Case cases[] = {
      {"wait 604800000\nkey a\n", nullptr},
      {"wait 604800000\n\nwait 1\n", "s.txt:3: the waits add up to more than a week (604800000 ms)"},
      {"wait 99999999999999\n", "s.txt:1: the waits add up to more than a week (604800000 ms)"},
      {fullOfKeys + "wait 5\nkey Up 0\n", nullptr},
      {fullOfKeys + "# one more\nkey Up\n", "s.txt:102: the key presses add up to more than 10000000"},
      {"key a 100000\n" + fullOfKeys, "s.txt:101: the key presses add up to more than 10000000"},
  };
  for (const Case& c : cases) {
    auto script = ParseScript(c.text, "s.txt");
    if (c.error == nullptr) {
      EXPECT_TRUE(script) << script.error().message;
    } else {
      ASSERT_FALSE(script) << c.error;
      EXPECT_EQ(script.error().message, c.error);
    }
  }
}

TEST(LoadScript, ReadsAFileAndNamesAMissingOne) {
  testing::TempDir dir;
  testing::WriteText(dir.path() / "ok.txt", "key Esc\n");
  auto script = LoadScript(dir.path() / "ok.txt");
  ASSERT_TRUE(script) << script.error().message;
  EXPECT_EQ(script->commands.size(), 1u);

  const auto missing = dir.path() / "missing.txt";
  auto none = LoadScript(missing);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().message, missing.string() + ": No such file or directory");
  // A directory exists but cannot be read as a script, so it gets a message of its own.
  auto directory = LoadScript(dir.path());
  ASSERT_FALSE(directory);
  EXPECT_EQ(directory.error().message, dir.path().string() + ": not a regular file");
}

}  // namespace
}  // namespace tileeng
