/*
 * Advances a virtual clock in Service, stopping at a started script's next command, and runs the
 * commands that have come due.
 */
#include "platform/headless/headless_machine.h"

#include <algorithm>

namespace tileeng {

HeadlessMachine::HeadlessMachine(Hardware& hardware, const Script& script, std::function<std::string()> stateLine,
                                 std::ostream& out, Micros timeOfDayAtStart)
    : runner_(script, hardware, std::move(stateLine), out), timeOfDayAtStart_(timeOfDayAtStart) {}

void HeadlessMachine::Service(WaitKind kind, Micros until) {
  // The script starts at the first key poll, so waits before that run to their full length.
  if (!runner_.Started() && kind == WaitKind::KeyPoll) runner_.Start(now_);
  runner_.RunDue(now_);
  if (until <= now_) return;
  now_ = runner_.Started() ? std::min(until, runner_.NextCommandTime()) : until;
  runner_.RunDue(now_);
}

}  // namespace tileeng
