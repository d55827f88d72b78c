// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/runtime_error.h"
#include "script/script.h"
#include "support/game_fixture.h"

namespace tileeng {
namespace {

// Runs parsed scripts against a bare Hardware and watches what comes out: queued keys, state lines
// in a stream, dump files and exceptions. Use parses the text and builds a runner; Start then
// fixes the moment the script counts from, and RunDue runs what is due at the time it is given.
// Times passed to the runner are microseconds, while waits in the script are milliseconds. The end
// of a script is reported by throwing ProgramEnd.
Script Parse(const std::string& text) {
  auto script = ParseScript(text, "t.txt");
  // ASSERT_TRUE needs a function that returns void, so the failure is recorded here and an empty
  // script handed back.
  EXPECT_TRUE(script) << script.error().message;
  return script ? *script : Script{};
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class ScriptRunnerTest : public ::testing::Test {
 protected:
  void Use(const std::string& text) {
    script_ = Parse(text);
    // The callback numbers its answers, so the output shows how often and in what order states
    // were asked for. The count carries on if Use is called again.
    runner_ = std::make_unique<ScriptRunner>(
        script_, hardware_, [this] { return "{\"n\":" + std::to_string(++states_) + "}"; }, out_);
  }

  Hardware hardware_;
  Script script_;
  std::ostringstream out_;
  int states_ = 0;
  // Declared last and so destroyed first, while the script, hardware and stream it was built with
  // still exist.
  std::unique_ptr<ScriptRunner> runner_;
};

TEST_F(ScriptRunnerTest, NothingRunsBeforeStart) {
  Use("key a\n");
  runner_->RunDue(1'000'000);
  EXPECT_FALSE(runner_->Started());
  EXPECT_TRUE(hardware_.keys.Empty());
}

TEST_F(ScriptRunnerTest, CommandsRunAtTheirMomentAndTheEndFollowsTheLastWait) {
  Use("key a\nwait 100\nkey b 2\nstate\nwait 0\nstate\nwait 50\n");
  runner_->Start(5000);
  runner_->RunDue(5000);
  EXPECT_EQ(hardware_.keys.Size(), 1);
  // 5000 + 100 ms = 105,000: waits are added to the start time.
  EXPECT_EQ(runner_->NextCommandTime(), 105000);

  runner_->RunDue(104999);
  EXPECT_EQ(hardware_.keys.Size(), 1);
  // One call runs everything due: two presses of b, a state, a wait of 0 that delays nothing, and
  // the second state. The final wait then puts the end at 155,000.
  runner_->RunDue(105000);
  EXPECT_EQ(hardware_.keys.Size(), 3);
  EXPECT_EQ(out_.str(), "{\"n\":1}\n{\"n\":2}\n");
  EXPECT_EQ(runner_->NextCommandTime(), 155000);

  runner_->RunDue(154999);
  EXPECT_THROW(runner_->RunDue(155000), ProgramEnd);
  EXPECT_EQ(hardware_.keys.Take()->ascii, 'a');
  EXPECT_EQ(hardware_.keys.Take()->ascii, 'b');
}

TEST_F(ScriptRunnerTest, AnEmptyScriptEndsAtStart) {
  Use("# nothing\n");
  runner_->Start(0);
  EXPECT_THROW(runner_->RunDue(0), ProgramEnd);
}

TEST_F(ScriptRunnerTest, KeysBeyondTheQueueAreLostButCounted) {
  // The closing wait keeps the end of the script out of RunDue(0), which would otherwise throw
  // ProgramEnd before the checks.
  Use("key Right 20\nwait 1\n");
  runner_->Start(0);
  runner_->RunDue(0);
  EXPECT_EQ(hardware_.keys.Size(), KeyQueue::kCapacity);
  EXPECT_EQ(hardware_.keys.PressCount(), 20u);
  EXPECT_EQ(*hardware_.keys.Take(), (KeyPress{0, 0x4D}));
}

TEST_F(ScriptRunnerTest, DumpHoldsScreenMemoryThenTheDac) {
  testing::TempDir dir;
  const auto file = dir.path() / "screen.bin";
  Use("dump " + file.string() + "\nwait 1\n");
  for (size_t i = 0; i < hardware_.screen.size(); ++i) hardware_.screen[i] = static_cast<uint8_t>(i * 7);
  for (size_t i = 0; i < hardware_.dac.rgb.size(); ++i) hardware_.dac.rgb[i] = static_cast<uint8_t>(i % 64);
  runner_->Start(0);
  runner_->RunDue(0);

  std::vector<uint8_t> bytes = ReadAll(file);
  // 65,536 bytes of screen memory, including those below the picture, then 256 * 3 DAC bytes in
  // their raw 6-bit form.
  ASSERT_EQ(bytes.size(), 65536u + 768u);
  EXPECT_TRUE(std::equal(hardware_.screen.begin(), hardware_.screen.end(), bytes.begin()));
  EXPECT_TRUE(std::equal(hardware_.dac.rgb.begin(), hardware_.dac.rgb.end(), bytes.begin() + 65536));
}

TEST_F(ScriptRunnerTest, AFileThatCannotBeWrittenFailsWithItsLine) {
  testing::TempDir dir;
  Use("wait 1\nshot " + (dir.path() / "no" / "such" / "dir.png").string() + "\n");
  runner_->Start(0);
  runner_->RunDue(0);
  try {
    runner_->RunDue(1000);
    FAIL() << "no failure";
  } catch (const HostFailure& failure) {
    // rfind with position 0 tests for a prefix; the rest of the message is left open.
    EXPECT_EQ(std::string(failure.what()).rfind("t.txt:2: ", 0), 0u) << failure.what();
  }
}

// Whether a shot, dump, state or the script's end comes at or before a moment: what decides
// whether a drawing until then can be seen.
TEST_F(ScriptRunnerTest, LooksByTheNextCommandThatShowsTheScreenOrTheEnd) {
  struct Case {
    const char* script;
    Micros until;  // counted from the start at 1 s; the first command has run
    bool looks;
  };
  // Key presses do not count as looks, so in the first script the state at 200 ms decides. The
  // runner is asked ahead of time: RunDue is called just once, at the start, so the shot and dump
  // here never write a file.
  const Case cases[] = {
      {"key a\nwait 100\nkey b\nwait 100\nstate\nwait 1\n", 199'999, false},
      {"key a\nwait 100\nkey b\nwait 100\nstate\nwait 1\n", 200'000, true},
      {"key a\nwait 100\ndump d.bin\nwait 900\n", 150'000, true},
      {"key a\nwait 100\nshot s.png\nwait 900\n", 99'999, false},
      {"key a\nwait 100\nkey b 5\nwait 100\n", 199'999, false},
      {"key a\nwait 100\nkey b 5\nwait 100\n", 200'000, true},  // the script ends there
      {"wait 0\nwait 0\nkey a\nwait 500\nstate\n", 499'999, false},
  };
  for (const Case& c : cases) {
    Use(c.script);
    // Without a start time the answer is true, even for moment 0.
    EXPECT_TRUE(runner_->LooksBy(0)) << "before the start: " << c.script;
    runner_->Start(1'000'000);
    runner_->RunDue(1'000'000);
    EXPECT_EQ(runner_->LooksBy(1'000'000 + c.until), c.looks) << c.script << " until +" << c.until;
  }
}

}  // namespace
}  // namespace tileeng
