// SPDX-License-Identifier: GPL-2.0-or-later
#include "headless/headless_machine.h"

#include <algorithm>

namespace tileeng {

HeadlessMachine::HeadlessMachine(Hardware& hardware, const Script& script, std::function<std::string()> stateLine,
                                 std::ostream& out, Micros timeOfDayAtStart)
    : hardware_(hardware), runner_(script, hardware, std::move(stateLine), out), timeOfDayAtStart_(timeOfDayAtStart) {}

void HeadlessMachine::Service(WaitKind kind, Micros until) {
  if (!runner_.Started() && kind == WaitKind::KeyPoll) runner_.Start(now_);
  runner_.RunDue(now_);
  if (until <= now_) return;
  // Every key wait of the game polls again at once after an empty poll and looks at nothing
  // else (not the clock, not the display) until a key comes. So stepping 1 ms a poll up to the
  // next command and jumping there give the same run, and a wait of days costs one poll.
  if (kind == WaitKind::KeyPoll && runner_.Started() && hardware_.keys.Empty()) until = runner_.NextCommandTime();
  now_ = runner_.Started() ? std::min(until, runner_.NextCommandTime()) : until;
  runner_.RunDue(now_);
}

}  // namespace tileeng
