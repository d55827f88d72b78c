// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime_error.h"
#include "platform/timer.h"
#include "support/fake_machine.h"

namespace tileeng {
namespace {

using testing::FakeMachine;
using namespace std::string_literals;

// Checks how queued key presses become text, how sleeps end, and how the ring behind the queue
// keeps order and capacity. Tests put keys straight into the hardware queue or schedule them on
// the fake machine, whose clock moves on when a test advances it or the keyboard waits. Keyboard
// and timer share that machine, so elapsed time can be checked in microseconds and in ticks. The
// KeyQueue tests need no machine.
struct KeyboardTest : ::testing::Test {
  Hardware hardware;
  // Members are built in the order of declaration: the machine needs hardware, and keyboard and
  // timer need the machine.
  FakeMachine machine{hardware};
  Keyboard keyboard{hardware, machine};
  Timer timer{machine};

  void Type(KeyPress key) { hardware.keys.Press(key); }
};

struct KeyTextCase {
  const char* name;
  KeyPress key;
  // A std::string because extended keys give a text that begins with a byte 0, which a C string
  // could not hold.
  std::string text;
};

TEST_F(KeyboardTest, EachKeyGivesItsText) {
  // A key with character 0 or E0h gives a byte 0 and then its scan code as a character: Right has
  // scan code 77, which is 'M'. Alt-1 gives no text, yet its press must still leave the queue, or
  // it would block the keys behind it.
  const KeyTextCase cases[] = {
      {"s", {'s', 0x1F}, "s"},
      {"S", {'S', 0x1F}, "S"},
      {"Enter", {13, 0x1C}, "\r"},
      {"Esc", {27, 0x01}, "\x1b"},
      {"Ctrl-C", {3, 0x2E}, "\x03"},
      {"Up", {0, 72}, "\0H"s},
      {"Down", {0, 80}, "\0P"s},
      {"Left", {0, 75}, "\0K"s},
      {"Right", {0, 77}, "\0M"s},
      {"grey Right (E0h)", {0xE0, 77}, "\0M"s},
      {"Home", {0, 71}, "\0G"s},
      {"Alt-1 (no text)", {0, 0x78}, ""},
      {"Alt-= (no text)", {0, 0x83}, ""},
  };
  for (const auto& c : cases) {
    Type(c.key);
    EXPECT_EQ(keyboard.PollKey(), c.text) << c.name;
    EXPECT_TRUE(hardware.keys.Empty()) << c.name << " is taken from the queue";
  }
}

TEST_F(KeyboardTest, EmptyPollReturnsAtOnceEveryTime) {
  for (int i = 0; i < 3; ++i) {
    Micros before = machine.Now();
    EXPECT_EQ(keyboard.PollKey(), "");
    // The poll may let a little time pass, but at most 1000 microseconds.
    EXPECT_LE(machine.Now() - before, 1000);
  }
}

TEST_F(KeyboardTest, CtrlBreakIsDroppedAndThePollGoesOn) {
  Type({0, 0});
  Type({'a', 0x1E});
  // One call has to skip the {0, 0} entry and still return the key behind it; an empty text here
  // would look like an empty queue.
  EXPECT_EQ(keyboard.PollKey(), "a");
  Type({0, 0});
  EXPECT_EQ(keyboard.PollKey(), "");
  EXPECT_TRUE(hardware.keys.Empty());
}

TEST_F(KeyboardTest, KeysComeOutInOrder) {
  machine.PressAt(100, {0, 77});
  machine.PressAt(200, {'s', 0x1F});
  machine.PressAt(300, {13, 0x1C});
  machine.Advance(1000);  // all three arrive while the game is busy
  EXPECT_EQ(keyboard.PollKey(), "\0M"s);
  EXPECT_EQ(keyboard.PollKey(), "s");
  EXPECT_EQ(keyboard.PollKey(), "\r");
  EXPECT_EQ(keyboard.PollKey(), "");
}

TEST_F(KeyboardTest, PollDeliversKeysThatArriveWhileWaiting) {
  machine.PressAt(500, {'x', 0x2D});
  EXPECT_EQ(keyboard.PollKey(), "");  // the empty poll lets the time pass
  EXPECT_EQ(keyboard.PollKey(), "x");
}

TEST(KeyQueue, HoldsFifteenKeysAndCountsEveryPress) {
  KeyQueue queue;
  for (int i = 0; i < 17; ++i) {
    bool queued = queue.Press({static_cast<uint8_t>('a' + i), 0});
    EXPECT_EQ(queued, i < KeyQueue::kCapacity) << i;
  }
  queue.PressWithoutText();
  // 17 presses, of which two found the queue full, and one press without text make 18, though only
  // 15 keys are held.
  EXPECT_EQ(queue.PressCount(), 18u);
  EXPECT_EQ(queue.Size(), 15);
  // The keys come out as 'a' to 'o': a full queue refuses the newest press and does not overwrite
  // the oldest.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(queue.Take()->ascii, 'a' + i);
  EXPECT_FALSE(queue.Take().has_value());
  // The ring wraps: a fresh key after emptying comes out alone.
  queue.Press({'z', 0});
  EXPECT_EQ(queue.Take()->ascii, 'z');
  EXPECT_TRUE(queue.Empty());
}

// Keys a..e queued, with the ring's start moved on so that taking from the middle wraps.
KeyQueue QueueOfFiveAcrossTheWrap() {
  KeyQueue queue;
  // Twelve presses and takes leave the queue empty but its start twelve places on, so five more
  // keys run past the end of the ring.
  for (int i = 0; i < 12; ++i) queue.Press({'x', 0});
  for (int i = 0; i < 12; ++i) queue.Take();
  for (char c = 'a'; c <= 'e'; ++c) queue.Press({static_cast<uint8_t>(c), 0});
  return queue;
}

std::string Letters(const std::vector<KeyPress>& keys) {
  std::string text;
  for (KeyPress key : keys) text += static_cast<char>(key.ascii);
  return text;
}

std::string Drain(KeyQueue& queue) {
  std::string text;
  while (auto key = queue.Take()) text += static_cast<char>(key->ascii);
  return text;
}

TEST(KeyQueue, TakesOutMatchingKeysOrTheNewestAndKeepsTheRestInOrder) {
  const struct {
    const char* what;
    // A plain function pointer is enough, since the lambdas in the table capture nothing. The
    // first case picks b and d because their codes, 98 and 100, are even.
    std::vector<KeyPress> (*take)(KeyQueue&);
    const char* taken;
    const char* kept;
  } cases[] = {
      {"b and d", [](KeyQueue& q) { return q.TakeMatching([](const KeyPress& k) { return k.ascii % 2 == 0; }); }, "bd",
       "ace"},
      {"none match", [](KeyQueue& q) { return q.TakeMatching([](const KeyPress&) { return false; }); }, "", "abcde"},
      {"all match", [](KeyQueue& q) { return q.TakeMatching([](const KeyPress&) { return true; }); }, "abcde", ""},
      {"from the third", [](KeyQueue& q) { return q.TakeFrom(2); }, "cde", "ab"},
      {"from the first", [](KeyQueue& q) { return q.TakeFrom(0); }, "abcde", ""},
      {"from past the newest", [](KeyQueue& q) { return q.TakeFrom(5); }, "", "abcde"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh queue, because taking and draining change it.
    KeyQueue queue = QueueOfFiveAcrossTheWrap();
    EXPECT_EQ(Letters(c.take(queue)), c.taken);
    // A key pressed afterwards goes behind the kept ones.
    queue.Press({'z', 0});
    EXPECT_EQ(Drain(queue), std::string(c.kept) + "z");
  }
}

TEST_F(KeyboardTest, AnEscThatClosedAPromptGoesWithEveryEscQueuedBehindIt) {
  const KeyPress esc{27, 0x01}, ctrlBracket{27, 0x1A}, one{'1', 0x02}, right{0, 77};
  // Ctrl-[ has the character 27 but another scan code than Esc, so it shows that the match goes by
  // character alone.
  for (KeyPress key : {esc, esc, one, ctrlBracket, right, esc}) Type(key);
  EXPECT_EQ(keyboard.PollKey(), "\x1b");
  // The Esc just polled is counted too: the machine is told of four keys, the polled one first and
  // then the three still queued, in queue order.
  keyboard.ConsumeEsc();
  EXPECT_EQ(keyboard.PollKey(), "1");
  EXPECT_EQ(keyboard.PollKey(), "\0M"s);
  EXPECT_TRUE(hardware.keys.Empty());
  // The machine hears of each, so that it keeps the repeats of the held key out.
  EXPECT_EQ(machine.consumed, (std::vector<KeyPress>{esc, esc, ctrlBracket, esc}));
}

TEST_F(KeyboardTest, TheKeyThatEndsAMessageIsConsumedAndTheKeysBeforeItStay) {
  Type({'a', 0x1E});
  machine.PressAt(300000, {27, 0x01});
  machine.PressAt(300000, {'q', 0x10});  // in the same moment
  machine.PressAt(600000, {'b', 0x30});  // after the message
  keyboard.SleepSecondsConsumingKey(1);
  // The press is noticed within one tick, long before the second is over.
  EXPECT_LT(machine.Now(), 300000 + static_cast<Micros>(kTickMicros));
  EXPECT_EQ(machine.consumed, (std::vector<KeyPress>{{27, 0x01}, {'q', 0x10}}));
  EXPECT_EQ(keyboard.PollKey(), "a");
  // The clock is past 300,000 by now, so 400,000 more is sure to pass the press of b at 600,000.
  machine.Advance(400000);
  EXPECT_EQ(keyboard.PollKey(), "b");
}

TEST_F(KeyboardTest, AMessageThatRunsItsSecondOrEndsByALostKeyConsumesNothing) {
  Type({'a', 0x1E});
  keyboard.SleepSecondsConsumingKey(1);
  EXPECT_GE(machine.Now(), 17 * static_cast<Micros>(kTickMicros));
  EXPECT_TRUE(machine.consumed.empty());
  EXPECT_EQ(keyboard.PollKey(), "a");
  // A key lost to a full queue ends the message and is not there to take: the queue keeps its own.
  for (int i = 0; i < KeyQueue::kCapacity; ++i) Type({'c', 0x2E});
  // The queue is full at this moment, so d is counted as a press but never stored.
  machine.PressAt(machine.Now() + 250000, {'d', 0x20});
  keyboard.SleepSecondsConsumingKey(1);
  EXPECT_TRUE(machine.consumed.empty());
  EXPECT_EQ(hardware.keys.Size(), KeyQueue::kCapacity);
}

TEST(KeyboardSleep, AKeyAlreadyQueuedDoesNotShortenTheSecond) {
  // The first tick comes at any moment after the call: 17 to 18 tick periods in all.
  for (Micros phase : {Micros{0}, Micros{1}, Micros{30000}, Micros{54925}}) {
    Hardware hardware;
    FakeMachine machine(hardware);
    Keyboard keyboard(hardware, machine);
    Timer timer(machine);
    machine.Advance(10 * static_cast<Micros>(kTickMicros) + phase);
    hardware.keys.Press({'a', 0x1E});
    Micros before = machine.Now();
    int64_t tickBefore = timer.TicksSinceStart();
    keyboard.SleepSeconds(1);
    EXPECT_EQ(timer.TicksSinceStart() - tickBefore, 18) << phase;
    double periods = static_cast<double>(machine.Now() - before) / kTickMicros;
    EXPECT_GE(periods, 17.0) << phase;
    EXPECT_LE(periods, 18.0) << phase;
    EXPECT_EQ(machine.lastKind, WaitKind::Sleep);
    EXPECT_EQ(keyboard.PollKey(), "a") << "the sleep takes nothing from the queue";
  }
}

TEST_F(KeyboardTest, KeyPressEndsTheSleepAndIsPolledLater) {
  machine.PressAt(400000, {'q', 0x10});
  keyboard.SleepSeconds(1);
  EXPECT_GE(machine.Now(), 400000);
  // A sleep may overrun the press by less than one tick, so this bound fails if it runs on to the
  // end of its second.
  EXPECT_LT(machine.Now(), 400000 + static_cast<Micros>(kTickMicros));
  EXPECT_EQ(keyboard.PollKey(), "q");
}

TEST_F(KeyboardTest, KeyLostToAFullQueueStillEndsTheSleep) {
  for (int i = 0; i < KeyQueue::kCapacity; ++i) Type({'a', 0x1E});
  machine.PressAt(250000, {'b', 0x30});
  keyboard.SleepSeconds(1);
  // The queue's size stays the same when b is lost, so the sleep cannot rely on it to notice a
  // press.
  EXPECT_LT(machine.Now(), 250000 + static_cast<Micros>(kTickMicros));
  EXPECT_EQ(hardware.keys.Size(), KeyQueue::kCapacity);
}

TEST_F(KeyboardTest, SleepCountsTicksForLongerTimes) {
  struct {
    int seconds;
    int64_t ticks;
  } const cases[] = {{0, 0}, {-3, 0}, {2, 36}, {3, 55}, {5, 91}};
  for (const auto& c : cases) {
    // The cases share one running clock, so each is measured from its own start.
    int64_t before = timer.TicksSinceStart();
    keyboard.SleepSeconds(c.seconds);
    EXPECT_EQ(timer.TicksSinceStart() - before, c.ticks) << c.seconds;
  }
}

}  // namespace
}  // namespace tileeng
