// SPDX-License-Identifier: GPL-2.0-or-later
// Headless, the battle wipe's lines are left out where no command of the script can see them
// before the final box covers them. Each run here is played twice, once so and once drawing
// every line: the state lines, the dumps and the exit status must be the same bytes.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/options.h"
#include "app/play_game.h"
#include "app/state_line.h"
#include "core/game.h"
#include "headless/headless_machine.h"
#include "platform/platform.h"
#include "script/script.h"
#include "support/scenario_support.h"
#include "ui/screens.h"

namespace tileeng {
namespace {

// The headless machine as it would be if every drawing could be seen.
class EveryLineMachine final : public HeadlessMachine {
 public:
  using HeadlessMachine::HeadlessMachine;
  bool ScreenSeenBy(Micros) const override { return true; }
};

struct Played {
  int status = -1;
  std::string out;
  std::string err;
  std::map<std::string, std::vector<uint8_t>> dumps;
  uint64_t pictureChanges = 0;
};

// `script` names its dumps as "@NAME"; each run writes them into a folder of its own.
template <typename TheMachine>
Played Play(const std::filesystem::path& game, const std::filesystem::path& work, std::string script,
            bool instantWipe) {
  std::filesystem::create_directories(work);
  std::vector<std::string> names;
  for (size_t at; (at = script.find('@')) != std::string::npos;) {
    const size_t end = script.find('\n', at);
    names.push_back(script.substr(at + 1, end - at - 1));
    script.replace(at, 1, (work / "").string());
  }
  testing::WriteText(work / "s.txt", script);
  Result<Script> parsed = LoadScript(work / "s.txt");
  EXPECT_TRUE(parsed) << parsed.error().message;
  Played played;
  if (!parsed) return played;
  Hardware hardware;
  const Game* running = nullptr;
  std::ostringstream out, err;
  TheMachine machine(
      hardware, *parsed, [&running] { return StateLine(running->state); }, out, *ParseClock("12:00:00.35"));
  Platform platform(hardware, machine, game);
  platform.display.SetDrawingPace(instantWipe ? DrawingPace::Instant : DrawingPace::PeriodPc);
  Game theGame(platform, MakeScreenHooks());
  running = &theGame;
  played.status = PlayGame(theGame, platform, LinesTo(err));
  played.out = out.str();
  played.err = err.str();
  for (const std::string& name : names) played.dumps[name] = testing::ReadFileBytes(work / name);
  played.pictureChanges = hardware.pictureChanges;
  return played;
}

TEST(UnseenWipe, RunsGiveTheSameBytesAsDrawingEveryLine) {
  struct Case {
    const char* what;
    std::string script;
    bool instantWipe;
    bool linesLeftOut;  // whether the wipe may leave its lines out
  };
  // At 12:00:00.35 the first step to the right starts a battle; Enter starts the wipe, which
  // takes about a second, and the world comes back after it.
  const std::string battle = "key Right\nwait 3000\nstate\nkey Enter\n";
  const std::string after = "wait 4000\nstate\ndump @after.bin\n";
  const Case cases[] = {
      {"a dump during the wipe", battle + "wait 500\ndump @mid.bin\n" + after, false, false},
      {"a state line during the wipe", battle + "wait 1000\nstate\n" + after, false, false},
      {"only a state line after the wipe", battle + after, false, true},
      {"keys pressed during the wipe", battle + "wait 300\nkey Left\nwait 300\nkey Down 3\n" + after, false, true},
      {"the script ends during the wipe", battle + "wait 500\n", false, false},
      {"drawn at once, a dump where the wipe would be", battle + "wait 500\ndump @mid.bin\n" + after, true, true},
  };
  testing::TempDir dir;
  const auto game = dir.path() / "game";
  testing::MakeGameDirectory(game, testing::GrassMap());
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Played shortcut = Play<HeadlessMachine>(game, dir.path() / std::to_string(run++), c.script, c.instantWipe);
    const Played everyLine = Play<EveryLineMachine>(game, dir.path() / std::to_string(run++), c.script, c.instantWipe);
    EXPECT_EQ(shortcut.status, everyLine.status);
    EXPECT_EQ(shortcut.out, everyLine.out);
    EXPECT_EQ(shortcut.err, everyLine.err);
    EXPECT_EQ(shortcut.dumps, everyLine.dumps);
    EXPECT_NE(shortcut.out.find("\"viewX\":"), std::string::npos) << "the battle was played";
    // 18,104 lines each mark the picture changed once.
    if (c.linesLeftOut) {
      EXPECT_LE(shortcut.pictureChanges + 18000, everyLine.pictureChanges);
    } else {
      EXPECT_EQ(shortcut.pictureChanges, everyLine.pictureChanges);
    }
  }
}

}  // namespace
}  // namespace tileeng
