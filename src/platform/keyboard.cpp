// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/keyboard.h"

#include <algorithm>
#include <cmath>

#include "platform/timer.h"

namespace tileeng {

namespace {

constexpr uint8_t kEnhancedPrefix = 0xE0;  // ASCII of the separate cursor keys
constexpr uint8_t kEscAscii = 27;
constexpr uint8_t kFirstAltDigitScan = 0x78;
constexpr uint8_t kLastAltDigitScan = 0x83;

// The first moment at which the tick counter reads `tick`.
Micros TickStart(int64_t tick) {
  // Tick 1 starts at 54,925.4 us, so 54,926 is its first whole microsecond. The loop below makes
  // up for a rounding error that would leave the result just short of the tick.
  auto at = static_cast<Micros>(std::ceil(static_cast<double>(tick) * kTickMicros));
  while (static_cast<int64_t>(std::floor(static_cast<double>(at) / kTickMicros)) < tick) ++at;
  return at;
}

}  // namespace

Keyboard::Keyboard(Hardware& hardware, Machine& machine) : hardware_(hardware), machine_(machine) {}

std::string Keyboard::PollKey() {
  // Lets input that is already due into the queue without time passing, so the loop below sees it.
  machine_.Service(WaitKind::KeyPoll, machine_.Now());
  while (auto key = hardware_.keys.Take()) {
    const bool extended = key->ascii == 0 || key->ascii == kEnhancedPrefix;
    if (extended && key->scan == 0) continue;  // Ctrl-Break: taken, yields nothing
    // The key is gone from the queue, but lastKey_ keeps the one before it.
    if (extended && key->scan >= kFirstAltDigitScan && key->scan <= kLastAltDigitScan) return "";  // no text
    lastKey_ = *key;
    if (!extended) return std::string(1, static_cast<char>(key->ascii));
    return std::string{'\0', static_cast<char>(key->scan)};
  }
  // A key that arrives during this wait stays queued for the next poll.
  machine_.Service(WaitKind::KeyPoll, machine_.Now() + 1000);
  return "";
}

void Keyboard::SleepSeconds(int n) {
  if (n <= 0) return;
  Timer timer(machine_);
  // One second is 18 ticks, three are 54 + 1 = 55.
  const int64_t ticks = int64_t{n} * 18 + (int64_t{n} + 2) / 5;  // n / 5 rounded, never a tie
  const int64_t endTick = timer.TicksSinceStart() + ticks;
  const uint64_t pressesAtStart = hardware_.keys.PressCount();
  for (int64_t now = timer.TicksSinceStart(); now < endTick; now = timer.TicksSinceStart()) {
    machine_.Service(WaitKind::Sleep, TickStart(now + 1));
    // Compares the press count, not the queue's size, because a press that a full queue drops must
    // end the sleep too.
    if (hardware_.keys.PressCount() != pressesAtStart) return;
  }
}

void Keyboard::SleepSecondsConsumingKey(int n) {
  // The sleep takes nothing from the queue, so keys that arrive during it stand from this position
  // on.
  const int queuedBefore = hardware_.keys.Size();
  const uint64_t pressesBefore = hardware_.keys.PressCount();
  SleepSeconds(n);
  if (hardware_.keys.PressCount() == pressesBefore) return;
  for (KeyPress key : hardware_.keys.TakeFrom(queuedBefore)) machine_.KeyConsumed(key);
}

void Keyboard::ConsumeEsc() {
  // Relies on the last key polled being the Esc in question; call it before another poll replaces
  // lastKey_.
  machine_.KeyConsumed(lastKey_);
  for (KeyPress key : hardware_.keys.TakeMatching([](const KeyPress& k) { return k.ascii == kEscAscii; }))
    machine_.KeyConsumed(key);
}

bool KeyQueue::Press(KeyPress key) {
  ++pressCount_;
  if (size_ == kCapacity) return false;
  keys_[(head_ + size_) % kCapacity] = key;
  ++size_;
  return true;
}

std::optional<KeyPress> KeyQueue::Take() {
  if (size_ == 0) return std::nullopt;
  KeyPress key = keys_[head_];
  head_ = (head_ + 1) % kCapacity;
  --size_;
  return key;
}

// Closes the gaps in place: `kept` never runs ahead of i, so no unread key is overwritten. From A,
// Esc, B, taking Esc moves B to the second place and leaves a size of 2.
std::vector<KeyPress> KeyQueue::TakeMatching(const std::function<bool(const KeyPress&)>& matches) {
  std::vector<KeyPress> taken;
  int kept = 0;
  for (int i = 0; i < size_; ++i) {
    const KeyPress key = keys_[(head_ + i) % kCapacity];
    if (matches(key))
      taken.push_back(key);
    else
      keys_[(head_ + kept++) % kCapacity] = key;
  }
  size_ = kept;
  return taken;
}

// Cuts the tail off the queue: of 5 keys, position 3 takes the last two and leaves 3. A position
// past the end takes nothing, a negative one takes all.
std::vector<KeyPress> KeyQueue::TakeFrom(int position) {
  std::vector<KeyPress> taken;
  for (int i = std::max(position, 0); i < size_; ++i) taken.push_back(keys_[(head_ + i) % kCapacity]);
  size_ = std::min(size_, std::max(position, 0));
  return taken;
}

}  // namespace tileeng
