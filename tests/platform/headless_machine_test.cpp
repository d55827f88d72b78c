// SPDX-License-Identifier: GPL-2.0-or-later
#include "headless/headless_machine.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/runtime_error.h"

namespace tileeng {
namespace {

// Drives a scripted machine through Service calls and checks where its clock stops, what reaches
// the key queue and what the script prints. Each test first calls Use, which parses the script
// text and builds the machine on the fixture's hardware, script and output stream. The first key
// poll starts the script, and from then on its commands limit how far a wait can go.
class HeadlessMachineTest : public ::testing::Test {
 protected:
  void Use(const std::string& text, Micros clock = kNoon) {
    auto parsed = ParseScript(text, "t.txt");
    // A failed ASSERT leaves only this helper, so after a bad script the test itself would go on
    // with machine_ still null.
    ASSERT_TRUE(parsed) << parsed.error().message;
    script_ = *parsed;
    machine_ = std::make_unique<HeadlessMachine>(
        hardware_, script_, [] { return std::string("{}"); }, out_, clock);
  }

  Hardware hardware_;
  Script script_;
  std::ostringstream out_;
  // Declared last so that it is destroyed first, while the members passed to its constructor still
  // exist.
  std::unique_ptr<HeadlessMachine> machine_;
};

TEST_F(HeadlessMachineTest, TimeMovesFreelyUntilTheFirstKeyPoll) {
  Use("key a\nwait 10\n", 3600LL * 1000000);
  EXPECT_EQ(machine_->TimeOfDayAtStart(), 3600LL * 1000000);
  EXPECT_FALSE(machine_->Interactive());
  machine_->Service(WaitKind::Retrace, 50'000);
  machine_->Service(WaitKind::Sleep, 900'000);
  EXPECT_EQ(machine_->Now(), 900'000);
  EXPECT_TRUE(hardware_.keys.Empty());

  machine_->Service(WaitKind::KeyPoll, machine_->Now());
  EXPECT_EQ(machine_->Now(), 900'000);
  EXPECT_EQ(hardware_.keys.Size(), 1) << "the script starts at the first key poll";
}

TEST_F(HeadlessMachineTest, NoWaitPassesTheNextCommand) {
  Use("wait 5\nkey b\nwait 20\nstate\nwait 1\n");
  machine_->Service(WaitKind::KeyPoll, 0);
  machine_->Service(WaitKind::Retrace, 1000);
  EXPECT_EQ(machine_->Now(), 1000);
  machine_->Service(WaitKind::Sleep, 1'000'000);
  EXPECT_EQ(machine_->Now(), 5000) << "a sleep stops at the key";
  EXPECT_EQ(hardware_.keys.Size(), 1);
  machine_->Service(WaitKind::Retrace, 20'000);
  EXPECT_EQ(machine_->Now(), 20'000);
  // Script waits are in milliseconds and add up: 5 + 20 puts the state command at 25,000
  // microseconds, short of the 30,000 asked for.
  machine_->Service(WaitKind::Retrace, 30'000);
  EXPECT_EQ(machine_->Now(), 25'000);
  EXPECT_EQ(out_.str(), "{}\n");
  // The last wait ends at 26,000 with no command behind it, so the poll throws instead of
  // returning.
  EXPECT_THROW(machine_->Service(WaitKind::KeyPoll, 30'000), ProgramEnd);
  EXPECT_EQ(machine_->Now(), 26'000);
}

TEST_F(HeadlessMachineTest, AnEmptyKeyPollJumpsToTheNextCommand) {
  Use("wait 600000000\nkey b\nwait 1000\n");
  machine_->Service(WaitKind::KeyPoll, 0);
  machine_->Service(WaitKind::KeyPoll, 1000);
  EXPECT_EQ(machine_->Now(), 600'000'000'000) << "a week of waiting in one poll";
  EXPECT_EQ(hardware_.keys.Size(), 1);
  // With a key waiting, a poll steps as asked: the game will take the key and act on it.
  machine_->Service(WaitKind::KeyPoll, machine_->Now() + 1000);
  EXPECT_EQ(machine_->Now(), 600'000'001'000);
}

TEST_F(HeadlessMachineTest, AServiceWithoutWaitLetsNoTimePass) {
  Use("wait 100\n");
  machine_->Service(WaitKind::KeyPoll, 0);
  machine_->Service(WaitKind::Retrace, 0);
  EXPECT_EQ(machine_->Now(), 0);
}

}  // namespace
}  // namespace tileeng
