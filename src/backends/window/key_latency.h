// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// --trace: how long after a key event the first picture that follows it was presented, per key
// and as a median at the end.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/hardware.h"
#include "platform/machine.h"
#include "port/key_picker.h"

namespace tileeng {

class KeyLatencyTrace {
 public:
  explicit KeyLatencyTrace(std::ostream& out) : out_(out) {}

  // `earlierKeysTaken`: the game has taken every key before this one from the queue. A key it
  // took that long ago without a picture following changed nothing on the screen.
  void KeyEvent(Micros at, std::string name, bool earlierKeysTaken);
  void KeyEvent(Micros at, KeyPress key, bool earlierKeysTaken) { KeyEvent(at, KeyName(key), earlierKeysTaken); }
  // 'a' for a printable key, ASCII/scan code for the others.
  static std::string KeyName(KeyPress key);
  // A picture was presented at `at`: the keys waiting for one get their latency.
  void Presented(Micros at);
  std::optional<Micros> Median() const;
  // "key latency: N keys, median X.X ms" (or that no key was measured).
  void PrintSummary();
  // The keys the picker offers, each time that changes.
  void PickerOffers(const KeyPicker& picker);

  // A key whose effect has not been shown after this long changed nothing on the screen.
  static constexpr Micros kGiveUpAfter = 1'000'000;
  // A taken key's picture comes within the next refresh period.
  static constexpr Micros kShownWithin = 2 * kRefreshPeriod;

 private:
  struct PendingKey {
    Micros at;
    std::string name;
  };
  void NothingShown(const PendingKey& key);
  // The wall-clock moment of the first picture, once, so that a script can measure from the
  // moment it started the program.
  void FirstFramePresented();

  std::ostream& out_;
  std::vector<PendingKey> pending_;
  std::vector<Micros> latencies_;
  bool firstFrameTraced_ = false;
  std::string tracedPicker_ = "closed";
};

}  // namespace tileeng
