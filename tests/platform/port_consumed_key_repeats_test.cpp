// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "port/consumed_key_repeats.h"

namespace tileeng {
namespace {

// Feeds scripted key events to a new ConsumedKeyRepeats for each case and checks, for every press
// and repeat, whether the key passes. The answers rest on state kept between events, so the order
// within a list matters, while what happened to one key must not alter the answer for another.
constexpr KeyPress kEsc{27, 0x01};
constexpr KeyPress kLetterA{'a', 0x1E};

// One key event in a backend: the game consuming a key, or a key going down (pressed anew or
// repeated by the system) and whether it reaches the queue.
struct Event {
  enum Kind { kConsumed, kPressed, kRepeated } kind;
  KeyPress key;
  // Not looked at for kConsumed, which has no result to check; the rows spell out only false.
  bool passes = true;
};

TEST(ConsumedKeyRepeats, ARepeatOfAConsumedKeyIsKeptOutUntilTheKeyIsPressedAnew) {
  const struct {
    const char* what;
    std::vector<Event> events;
  } cases[] = {
      {"repeats pass while nothing was consumed",
       {{Event::kPressed, kEsc}, {Event::kRepeated, kEsc}, {Event::kRepeated, kEsc}}},
      {"a held Esc that closed a prompt repeats no more; pressed again, it is the world's",
       {{Event::kPressed, kEsc},
        {Event::kConsumed, kEsc},
        {Event::kRepeated, kEsc, false},
        {Event::kRepeated, kEsc, false},
        {Event::kPressed, kEsc},
        {Event::kRepeated, kEsc}}},
      {"another key's repeats are not touched",
       {{Event::kConsumed, kEsc}, {Event::kRepeated, kLetterA}, {Event::kRepeated, kEsc, false}}},
      {"a key consumed twice is let through by one new press",
       {{Event::kConsumed, kLetterA},
        {Event::kConsumed, kLetterA},
        {Event::kPressed, kLetterA},
        {Event::kRepeated, kLetterA}}},
      {"two keys consumed, each held: each waits for its own new press",
       {{Event::kConsumed, kEsc},
        {Event::kConsumed, kLetterA},
        {Event::kPressed, kLetterA},
        {Event::kRepeated, kLetterA},
        {Event::kRepeated, kEsc, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ConsumedKeyRepeats repeats;
    for (size_t i = 0; i < c.events.size(); ++i) {
      const Event& e = c.events[i];
      // Passes has to be called for new presses too, since that call lifts the block: in the held
      // Esc case the repeats at indexes 2 and 3 give false, the press at 4 gives true and the
      // repeat at 5 passes again.
      if (e.kind == Event::kConsumed)
        repeats.Consume(e.key);
      else
        EXPECT_EQ(repeats.Passes(e.key, e.kind == Event::kRepeated), e.passes) << "event " << i;
    }
  }
}

}  // namespace
}  // namespace tileeng
