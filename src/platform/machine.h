// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The one interface to "the hardware" that runs under the game: time, the display refresh
// and the keyboard. The window backend runs on real time and shows a window; the headless
// backend runs on virtual time from a script. The game is single-threaded and busy-polls;
// every poll of the game calls Service, which is where a backend keeps the display, the key
// queue and the clock alive.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/hardware.h"

namespace tileeng {

using Micros = int64_t;  // microseconds since the machine started

enum class WaitKind {
  KeyPoll,  // an empty key poll
  Retrace,  // a read of the input-status port
  Sleep,    // the one-second sleep
  Drawing,  // drawing that took time on a PC of the game's day (platform/drawing_time.h): the
            // machine may return before `until`; the drawing calls again with a later one
};

// What the game's wait for a key takes: the key poll texts it acts on, in the game's own order
// (the texts live only during the call that passes them). No keys: the game waits for no key.
struct KeyWait {
  std::span<const std::string_view> keys;
  bool world = false;     // the walking loop, where Esc ends the game instead of cancelling a prompt
  bool farewell = false;  // the farewell, whose Enter ends the program
  // A slot prompt: the slots that hold a saved game, bit n - 1 for slot n.
  std::optional<uint8_t> slotsHeld;
};

class Machine {
 public:
  virtual ~Machine() = default;

  // Time since the machine started. Monotonic.
  virtual Micros Now() const = 0;
  // Time of day, in microseconds since midnight, at the moment Now() was 0.
  virtual Micros TimeOfDayAtStart() const = 0;

  // The game is waiting. Deliver input into the key queue, refresh the display if due, and let
  // time pass up to `until` (the headless backend never past its script's next command, and at
  // an empty key poll right up to it: the game's key waits look at nothing else).
  // Returns at once, with no time passing, when until <= Now(). May throw ProgramEnd (the
  // window was closed, the script ended).
  virtual void Service(WaitKind kind, Micros until) = 0;

  // The display enters the 320 x 200, 256-colour mode (the window opens) or goes back to
  // text mode (the window closes).
  virtual void EnterGraphicsMode() = 0;
  virtual void LeaveGraphicsMode() = 0;

  // Whether a person may be at this machine to answer "Hit any key to return to system".
  virtual bool Interactive() const = 0;
  // The game took `key` and consumed it where it must do nothing more (an Esc that closed a
  // prompt, the key that ended a message of the port's own): repeats of the held key that gave
  // it must not reach the queue until that key is pressed anew.
  virtual void KeyConsumed(KeyPress key) { (void)key; }
  // Shows the run-time error report line to a person who may have no terminal (the report
  // also goes to standard error in every case).
  virtual void ShowFatalReport(const std::string& reportLine) { (void)reportLine; }

  // Whether drawing that took time on a PC of the game's day is paced (platform/drawing_time.h);
  // `paced` is what the program chose at start. A machine whose player may change it while the
  // game runs answers with the player's choice.
  virtual bool DrawingPaced(bool paced) const { return paced; }

  // The keys the game now waits for. Only the port's own controls use it (a controller's B
  // button gives Esc only where Esc cancels, the key picker offers these keys); the game reads
  // its keys from the queue as always.
  virtual void WaitsFor(const KeyWait& wait) { (void)wait; }
  // Whether WaitsFor is heard at all. A machine without the port's controls says no, and the
  // game need not work out what it would be told (the slots held are a look at five files).
  virtual bool HearsWaits() const { return true; }

  // Asks that an empty key poll wait no longer than `longest` for its key, however idle the
  // game: the program has work of its own between the game's polls (the live reload's looks at
  // the sources). The headless machine's polls are already bounded by its script.
  virtual void WakeKeyPollsWithin(Micros longest) { (void)longest; }

  // A line from the program (never the game) for the person at the machine: the port shows it
  // on its notice line for a while, outside screen memory, where it has one.
  virtual void Notify(const std::string& text) { (void)text; }

  // Whether anything may look at the screen after now and up to `until`: a window shows it at
  // every refresh, a script may take a picture of it. Drawing that is covered over before then
  // need not be drawn at all.
  virtual bool ScreenSeenBy(Micros until) const {
    (void)until;
    return true;
  }
};

// VGA mode 13h refresh: about 70 periods a second. The retrace bit is on for the first part
// of each period.
inline constexpr double kRefreshHz = 70.086;
inline constexpr Micros kRefreshPeriod = 14268;  // 1e6 / 70.086, rounded
inline constexpr Micros kRetraceActive = 1430;   // about the vertical blanking interval
// PC system timer: 1,193,182 / 65,536 ticks a second.
inline constexpr double kTickMicros = 65536.0 * 1e6 / 1193182.0;  // 54,925.4 us

inline bool RetraceBitAt(Micros t) { return (t % kRefreshPeriod) < kRetraceActive; }
// The start of the display period after the one holding t.
inline Micros NextPeriodStart(Micros t) { return (t / kRefreshPeriod + 1) * kRefreshPeriod; }
// The next moment after t at which the retrace bit changes.
inline Micros NextRetraceEdge(Micros t) {
  Micros base = t - t % kRefreshPeriod;
  Micros phase = t - base;
  return phase < kRetraceActive ? base + kRetraceActive : base + kRefreshPeriod;
}

}  // namespace tileeng
