// SPDX-License-Identifier: GPL-2.0-or-later
// Live reload: whole headless runs of the default game whose sources are saved while it plays.
#include "app/live_reload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

#include "app/play_game.h"
#include "app/state_line.h"
#include "headless/headless_machine.h"
#include "platform/png_file.h"
#include "script/script.h"
#include "support/scenario_support.h"
#include "tools/conversions.h"
#include "tools/game_build.h"
#include "tools/png_assets.h"
#include "ui/screens.h"

namespace tileeng {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::ReadFileText;

// Writes a source as an editor saves it. The file system stamps times by the kernel's tick, so
// a save right after the fixture's copy could carry the same time and size as the copy did:
// the saved file is dated a second after the one it replaces, as a person's save would be.
void Save(const fs::path& file, const std::string& text) {
  const fs::file_time_type before = fs::last_write_time(file);
  testing::WriteText(file, text);
  fs::last_write_time(file, before + std::chrono::seconds(1));
}

// The map source with the cell (column, row) drawn as `cell`; `was` is what the cell held.
std::string WithCell(const std::string& source, int column, int row, char cell, char* was = nullptr) {
  std::istringstream in(source);
  std::string out, line;
  int gridRow = 0;
  while (std::getline(in, line)) {
    const bool grid = !line.empty() && line[0] != '#' && !line.starts_with("legend:") && !line.starts_with("start:");
    if (grid && ++gridRow == row) {
      if (was) *was = line.at(static_cast<size_t>(column - 1));
      line.at(static_cast<size_t>(column - 1)) = cell;
    }
    out += line + "\n";
  }
  return out;
}

// On virtual time the walking loop polls once at each moment a script command falls on (an
// empty poll waits right up to the next), after the commands of that moment have run: an edit
// made at the poll of one moment shows in the commands of the next.
struct Edit {
  Micros at;  // the first world poll at or after this moment of virtual time makes it
  std::function<void()> make;
};

struct Played {
  int status = -1;
  std::string out;
  std::string err;
  PaletteStore paletteStore{};
  fs::path buildFolder;              // where the sources were built, gone once the run is over
  std::vector<std::string> notices;  // the short lines for the port's notice line
};

class LiveReloadScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(fs::path(TILEENG_SOURCE_DIR) / "data", sources(), fs::copy_options::recursive);
    std::ostringstream log;
    datatool::BuildGameDirectory(sources(), game(), log);
  }

  fs::path sources() const { return dir_.path() / "src"; }
  fs::path source(const char* name) const { return sources() / name; }
  fs::path game() const { return dir_.path() / "game"; }
  std::string file(const std::string& name) const { return (dir_.path() / name).string(); }

  // Plays `script` on the game built at the start, watching its sources; each edit is made at
  // its moment, just before the live reload's own look at the same poll.
  Played Play(const std::string& scriptText, std::vector<Edit> edits, Micros clock = kNoon) {
    Result<Script> script = ParseScript(scriptText, "live.script");
    EXPECT_TRUE(script) << script.error().message;
    std::ostringstream out, err;
    Hardware hardware;
    const Game* running = nullptr;
    HeadlessMachine machine(
        hardware, *script, [&running] { return StateLine(running->state); }, out, clock);
    Platform platform(hardware, machine, game());
    Game playing(platform, MakeScreenHooks());
    running = &playing;
    Played played;
    LiveReload reload(
        sources(),
        [&](const std::string& message, const std::string& notice) {
          err << message << '\n';
          played.notices.push_back(notice);
        },
        dir_.path());
    size_t next = 0;
    playing.worldPollHook = [&](Game& g) {
      while (next < edits.size() && g.platform.machine.Now() >= edits[next].at) edits[next++].make();
      reload.Poll(g);
    };
    played.status = PlayGame(playing, platform, LinesTo(err));
    played.out = out.str();
    played.err = err.str();
    played.paletteStore = playing.paletteStore;
    played.buildFolder = reload.BuildFolder();
    EXPECT_EQ(next, edits.size()) << "an edit was never made";
    return played;
  }

  // The same keys on a game started from the sources as they are now, without live reload.
  testing::RunResult PlayFromScratch(const std::string& scriptText, std::optional<Micros> clock = std::nullopt) {
    const fs::path fresh = dir_.path() / "fresh";
    fs::remove_all(fresh);
    std::ostringstream log;
    datatool::BuildGameDirectory(sources(), fresh, log);
    return testing::RunScript(fresh, dir_.path() / "fresh.script", scriptText, clock);
  }

  testing::TempDir dir_;
};

constexpr Micros kMs = 1000;

// The hero starts on (37, 36); a step left takes them to (36, 36), next to (35, 36).
TEST_F(LiveReloadScenario, AMapEditShowsAtTheNextPollAndTheNewMapDecidesTheNextStep) {
  const std::string map = ReadFileText(source("map.txt"));
  char was = 0;
  const std::string withTree = WithCell(map, 35, 36, 'T', &was);
  ASSERT_EQ(was, '.') << "the cell the tree goes on is grass in the default map";

  const std::string keys = "key Left\nwait 500\nstate\ndump " + file("before.bin") + "\nwait 500\nstate\ndump " +
                           file("after.bin") + "\nkey Left\nwait 100\nstate\ndump " + file("blocked.bin") + "\n";
  Played played = Play(keys, {{500 * kMs, [&] { Save(source("map.txt"), withTree); }}});
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(played.err, "took the new sources of " + sources().string() + "\n");
  EXPECT_EQ(played.notices, std::vector<std::string>{"New sources taken"});
  // The hero's place and every state field are as they were; the blocked step turns and
  // toggles the walk frame without moving.
  EXPECT_EQ(played.out, testing::ExpectedState(26, 30, 4, 2) + testing::ExpectedState(26, 30, 4, 2) +
                            testing::ExpectedState(26, 30, 4, 1));
  EXPECT_NE(ReadFileBytes(file("before.bin")), ReadFileBytes(file("after.bin"))) << "the tree is not drawn";
  ASSERT_FALSE(played.buildFolder.empty());
  EXPECT_FALSE(fs::exists(played.buildFolder)) << "the run's build folder outlives it";

  // The screens equal those of a game started from the edited map with the same keys.
  testing::RunResult scratch = PlayFromScratch("key Left\nwait 1000\ndump " + file("scratch_after.bin") +
                                               "\nkey Left\nwait 100\ndump " + file("scratch_blocked.bin") + "\n");
  ASSERT_EQ(scratch.status, 0) << scratch.err;
  EXPECT_EQ(ReadFileBytes(file("after.bin")), ReadFileBytes(file("scratch_after.bin")));
  EXPECT_EQ(ReadFileBytes(file("blocked.bin")), ReadFileBytes(file("scratch_blocked.bin")));
}

TEST_F(LiveReloadScenario, AnImageOrPaletteEditGivesTheScreenAndFadeColoursOfAFreshStart) {
  struct Case {
    const char* source;
    std::string from;
    std::string to;
  };
  const Case cases[] = {
      {"images/grass1.txt", "gggggggggggggggg\nggggggggggggjggg", "hhhhhhhhhhhhhhhh\nhhhhhhhhhhhhjhhh"},
      {"palette.txt", "40 17 35 11", "40 63 0 63"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const std::string original = ReadFileText(source(c.source));
    std::string edited = original;
    const size_t at = edited.find(c.from);
    ASSERT_NE(at, std::string::npos);
    edited.replace(at, c.from.size(), c.to);

    Played played = Play("wait 100\nwait 100\ndump " + file("live.bin") + "\n",
                         {{100 * kMs, [&] { Save(source(c.source), edited); }}});
    ASSERT_EQ(played.status, 0) << played.err;
    testing::RunResult scratch = PlayFromScratch("wait 200\ndump " + file("scratch.bin") + "\n");
    ASSERT_EQ(scratch.status, 0) << scratch.err;
    const std::vector<uint8_t> live = ReadFileBytes(file("live.bin"));
    EXPECT_EQ(live, ReadFileBytes(file("scratch.bin")));
    // The colours every later fade returns to are the new ones: the DAC's, as the dump gives it.
    ASSERT_EQ(live.size(), 65536u + 768u);
    for (int colour = 0; colour < 256; ++colour)
      for (int c3 = 0; c3 < 3; ++c3)
        ASSERT_EQ(played.paletteStore[colour][c3], live[65536 + 3 * colour + c3]) << "colour " << colour;
    Save(source(c.source), original);
  }
}

// A step right at 12:00:00.35 rolls a battle.
TEST_F(LiveReloadScenario, ABattlePictureDrawnWhileTheGamePlaysShowsAtTheNextBattle) {
  // The generated battle picture with a band of colour 0 across it, as a painted backdrop.
  const fs::path png = dir_.path() / "back01.png";
  datatool::PictureToPng(game() / "images" / "backgrnd" / "back01.nif", png);
  PngImage painted = datatool::ReadPngFile(png);
  std::fill(painted.pixels.begin() + 320 * 90, painted.pixels.begin() + 320 * 110, uint8_t{0});
  const fs::path backdrop = sources() / "backdrop" / "back01.png";

  // Saved before the first poll in the world, which takes it before the step.
  const Micros clock = 12LL * 3600 * 1000000 + 350'000;
  const std::string keys = "key Right\nwait 5000\ndump " + file("battle.bin") + "\n";
  Played played = Play(keys,
                       {{0,
                         [&] {
                           fs::create_directories(backdrop.parent_path());
                           datatool::WritePngFile(backdrop, painted);
                         }}},
                       clock);
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(played.err, "took the new sources of " + sources().string() + "\n");
  testing::RunResult scratch = PlayFromScratch("key Right\nwait 5000\ndump " + file("scratch.bin") + "\n", clock);
  ASSERT_EQ(scratch.status, 0) << scratch.err;
  testing::RunResult asItWas = testing::RunScript(game(), dir_.path() / "was.script",
                                                  "key Right\nwait 5000\ndump " + file("was.bin") + "\n", clock);
  ASSERT_EQ(asItWas.status, 0) << asItWas.err;
  EXPECT_EQ(ReadFileBytes(file("battle.bin")), ReadFileBytes(file("scratch.bin")));
  EXPECT_NE(ReadFileBytes(file("battle.bin")), ReadFileBytes(file("was.bin"))) << "the battle showed the old picture";
}

TEST_F(LiveReloadScenario, ASourceThatFailsIsReportedAndTheGameGoesOnUntilItIsMended) {
  const std::string map = ReadFileText(source("map.txt"));
  const std::string keys = "key Left\nwait 300\nwait 300\nstate\ndump " + file("broken.bin") +
                           "\nwait 300\nstate\ndump " + file("mended.bin") + "\n";
  Played played = Play(keys, {{300 * kMs, [&] { Save(source("map.txt"), WithCell(map, 35, 36, '?')); }},
                              {600 * kMs, [&] { Save(source("map.txt"), WithCell(map, 35, 36, 'T')); }}});
  ASSERT_EQ(played.status, 0) << played.err;
  const std::string failed = sources().string() + ": the sources do not build; the game goes on as it was:\n" +
                             source("map.txt").string() + ":";
  EXPECT_EQ(played.err.rfind(failed, 0), 0u) << played.err;
  EXPECT_NE(played.err.find("took the new sources of "), std::string::npos) << played.err;
  ASSERT_EQ(played.notices.size(), 2u);
  EXPECT_EQ(played.notices[0].rfind("map.txt:", 0), 0u) << "the notice names the source from inside its folder";
  EXPECT_EQ(played.notices[1], "New sources taken");
  EXPECT_EQ(played.out, testing::ExpectedState(26, 30, 4, 2) + testing::ExpectedState(26, 30, 4, 2));

  // Broken: the world of the game directory the run started from; mended: a fresh start's.
  testing::RunResult asItWas = testing::RunScript(game(), dir_.path() / "was.script",
                                                  "key Left\nwait 300\ndump " + file("was.bin") + "\n");
  ASSERT_EQ(asItWas.status, 0) << asItWas.err;
  EXPECT_EQ(ReadFileBytes(file("broken.bin")), ReadFileBytes(file("was.bin")));
  testing::RunResult scratch = PlayFromScratch("key Left\nwait 300\ndump " + file("scratch_mended.bin") + "\n");
  ASSERT_EQ(scratch.status, 0) << scratch.err;
  EXPECT_EQ(ReadFileBytes(file("mended.bin")), ReadFileBytes(file("scratch_mended.bin")));
}

TEST_F(LiveReloadScenario, UnchangedSourcesBuildNothingAndAMissingFolderIsABadArgument) {
  Played played = Play("key Left\nwait 1000\nstate\n", {});
  EXPECT_EQ(played.status, 0);
  EXPECT_EQ(played.err, "");
  EXPECT_EQ(played.out, testing::ExpectedState(26, 30, 4, 2));
  for (const fs::directory_entry& entry : fs::directory_iterator(dir_.path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with("tileeng-watch-")) << "built without a change";

  testing::WriteText(dir_.path() / "s.script", "state\n");
  Options options;
  options.headless = true;
  options.script = dir_.path() / "s.script";
  options.dataDirectory = game();
  options.watchDirectory = dir_.path() / "nothing";
  std::ostringstream out, err;
  EXPECT_EQ(RunGame(options, out, err), 2);
  EXPECT_EQ(err.str(), "tileeng: --watch " + (dir_.path() / "nothing").string() + ": no such directory\n");
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace tileeng
