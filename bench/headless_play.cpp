// SPDX-License-Identifier: GPL-2.0-or-later
#include "headless_play.h"

#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "app/options.h"
#include "support/scenario_support.h"

namespace tileeng::bench {
namespace {

enum class Beat { Right, Down, Left, Up, Screens };

struct Position {
  int viewX = 27, viewY = 30, facing = 4, walkFrame = 1;
};

constexpr int kStepWaitMs = 150;
constexpr int kKeyWaitMs = 100;
constexpr int kSleepWaitMs = 1200;  // longer than the one-second sleep of a message

// One lap: four steps in each direction, back to where it started; after the four steps left
// (which never roll an encounter) the lap's screens.
std::vector<Beat> Laps(int laps) {
  std::vector<Beat> beats;
  for (int lap = 0; lap < laps; ++lap) {
    for (Beat b : {Beat::Right, Beat::Down, Beat::Left, Beat::Up}) {
      beats.insert(beats.end(), 4, b);
      if (b == Beat::Left) beats.push_back(Beat::Screens);
    }
  }
  beats.push_back(Beat::Left);  // a last step that rolls nothing, so no battle goes unseen
  return beats;
}

class ScriptWriter {
 public:
  void Key(const char* name, int waitMs) {
    text_ << "key " << name << "\n";
    Wait(waitMs);
  }
  void Wait(int waitMs) {
    text_ << "wait " << waitMs << "\n";
    virtualMicros_ += Micros{waitMs} * 1000;
  }
  void State() { text_ << "state\n"; }
  std::string Text() const { return text_.str(); }
  Micros VirtualMicros() const { return virtualMicros_; }

 private:
  std::ostringstream text_;
  Micros virtualMicros_ = 0;
};

// The lap's screens, in turn: a save and a load from the walking view; the command menu with
// its Status, Items (the radio used), Magic and Options screens and a save from Options; a lap
// without screens; a load from the command menu. Each leaves the hero where it stood, so the
// position does not change. Slot 2 is saved in the first lap before it is ever loaded.
void WriteScreens(ScriptWriter& w, int visit, HeadlessPlay& play) {
  switch (visit % 4) {
    case 0:
      w.Key("s", kKeyWaitMs), w.Key("2", kSleepWaitMs);
      w.Key("l", kKeyWaitMs), w.Key("2", kSleepWaitMs);
      ++play.saves, ++play.loads;
      break;
    case 1:
      w.Key("Enter", kKeyWaitMs);
      w.Key("s", kKeyWaitMs), w.Key("Enter", kKeyWaitMs);
      w.Key("i", kKeyWaitMs), w.Key("1", kSleepWaitMs), w.Key("Enter", kKeyWaitMs);
      w.Key("m", kKeyWaitMs), w.Key("Enter", kKeyWaitMs);
      w.Key("o", kKeyWaitMs), w.Key("s", kKeyWaitMs), w.Key("3", kSleepWaitMs), w.Key("Enter", kKeyWaitMs);
      w.Key("Enter", kKeyWaitMs);
      ++play.menuVisits, ++play.saves;
      break;
    case 2:
      return;
    case 3:
      w.Key("Enter", kKeyWaitMs), w.Key("l", kKeyWaitMs), w.Key("2", kSleepWaitMs);
      ++play.menuVisits, ++play.loads;
      break;
  }
  w.State();
}

std::string StateFields(const Position& p) {
  return "\"viewX\":" + std::to_string(p.viewX) + ",\"viewY\":" + std::to_string(p.viewY) +
         ",\"facing\":" + std::to_string(p.facing) + ",\"walkFrame\":" + std::to_string(p.walkFrame);
}

struct Written {
  HeadlessPlay play;
  std::vector<std::string> expectedFields;  // per `state` line
  std::vector<size_t> beatOfState;          // the beat that printed each `state` line
};

// The script of beats [0, count), with a battle left after each step in `battleAfter`.
Written Write(const std::vector<Beat>& beats, size_t count, const std::set<size_t>& battleAfter) {
  Written out;
  ScriptWriter w;
  Position pos;
  int visit = 0;
  for (size_t i = 0; i < count; ++i) {
    if (beats[i] == Beat::Screens) {
      WriteScreens(w, visit, out.play);
      if (visit++ % 4 != 2) {
        out.expectedFields.push_back(StateFields(pos));
        out.beatOfState.push_back(i);
      }
      continue;
    }
    static constexpr const char* kNames[] = {"Right", "Down", "Left", "Up"};
    static constexpr int kFacing[] = {3, 2, 4, 1};
    const int d = static_cast<int>(beats[i]);
    pos.viewX += d == 0 ? 1 : d == 2 ? -1 : 0;
    pos.viewY += d == 1 ? 1 : d == 3 ? -1 : 0;
    pos.facing = kFacing[d];
    pos.walkFrame = pos.walkFrame == 1 ? 2 : 1;
    w.Key(kNames[d], kStepWaitMs);
    w.State();
    out.expectedFields.push_back(StateFields(pos));
    out.beatOfState.push_back(i);
    ++out.play.steps;
    if (battleAfter.count(i)) {
      // The fade to the battle screen takes about 0.3 s; the wipe (about a second as on a PC of
      // the game's day) and the fade back about 1.4 s.
      w.Wait(1000);
      w.Key("Enter", 2500);
      ++out.play.battles;
    }
  }
  out.play.script = w.Text();
  out.play.virtualMicros = w.VirtualMicros();
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The first `state` line that does not show the expected position, or -1.
long FirstMismatch(const Written& written, const testing::RunResult& run) {
  const std::vector<std::string> lines = Lines(run.out);
  for (size_t k = 0; k < written.expectedFields.size(); ++k)
    if (k >= lines.size() || lines[k].find(written.expectedFields[k]) == std::string::npos) return static_cast<long>(k);
  return -1;
}

}  // namespace

HeadlessPlay FindHeadlessPlay(const std::filesystem::path& gameDirectory, const std::filesystem::path& workDirectory,
                              int laps) {
  // At this moment the very first step rolls a battle.
  const Micros clock = *ParseClock("12:00:00.35");
  const std::vector<Beat> beats = Laps(laps);
  const std::filesystem::path scriptFile = workDirectory / "play.txt";
  constexpr size_t kWindow = 64;  // beats run past the last one known to be right
  std::set<size_t> battleAfter;
  size_t verified = 0;  // beats [0, verified) are known to be acted on as written
  for (;;) {
    const size_t count = std::min(beats.size(), verified + kWindow);
    const Written written = Write(beats, count, battleAfter);
    const testing::RunResult run = testing::RunScript(gameDirectory, scriptFile, written.play.script, clock);
    // Keys swallowed by a battle can lead the rest of the run anywhere, even to a load from an
    // empty slot; only the part before the first wrong state line counts.
    const long k = FirstMismatch(written, run);
    if (k < 0) {
      if (run.status != 0)
        throw std::runtime_error("the play ended with status " + std::to_string(run.status) + ": " + run.err);
      if (count == beats.size()) {
        HeadlessPlay play = written.play;
        play.clock = clock;
        play.expected = run.out;
        return play;
      }
      // A battle at the window's last step shows only in the next window.
      verified = count - 1;
      continue;
    }
    const size_t beat = written.beatOfState[static_cast<size_t>(k)];
    // Only a step that rolls (up, down, right) can have started the battle that swallowed
    // this beat's keys, and it must be the beat just before.
    if (beat == 0 || beats[beat - 1] == Beat::Left || beats[beat - 1] == Beat::Screens || battleAfter.count(beat - 1) ||
        beat - 1 < verified)
      throw std::runtime_error("the play went astray at beat " + std::to_string(beat) + ":\n" + run.out);
    battleAfter.insert(beat - 1);
    verified = beat;
  }
}

}  // namespace tileeng::bench
