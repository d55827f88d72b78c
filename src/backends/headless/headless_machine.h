// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The machine of scripted runs: virtual time that passes only while the game waits, and never
// past the moment of the script's next command, so a replay gives the same run every time. An
// empty key poll jumps straight to that moment: only a command can bring the next key.
#include <functional>
#include <iosfwd>
#include <string>

#include "platform/hardware.h"
#include "platform/machine.h"
#include "script/script.h"

namespace tileeng {

inline constexpr Micros kNoon = 12LL * 3600 * 1000000;

class HeadlessMachine : public Machine {
 public:
  // `stateLine` gives the `state` command's JSON line, written to `out`.
  HeadlessMachine(Hardware& hardware, const Script& script, std::function<std::string()> stateLine, std::ostream& out,
                  Micros timeOfDayAtStart = kNoon);

  Micros Now() const override { return now_; }
  Micros TimeOfDayAtStart() const override { return timeOfDayAtStart_; }
  // The script starts at the first key poll; due commands run before and after time passes.
  // An empty key poll lets time pass up to the next command, whatever `until` says.
  void Service(WaitKind kind, Micros until) override;
  // Only the script looks at the screen, with its shots, dumps and state lines.
  bool ScreenSeenBy(Micros until) const override { return runner_.LooksBy(until); }
  void EnterGraphicsMode() override {}
  void LeaveGraphicsMode() override {}
  bool Interactive() const override { return false; }
  bool HearsWaits() const override { return false; }

 private:
  const Hardware& hardware_;
  ScriptRunner runner_;
  Micros timeOfDayAtStart_;
  Micros now_ = 0;
};

}  // namespace tileeng
