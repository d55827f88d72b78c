// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/run_game.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>

#include "app/game_directory.h"
#include "app/live_reload.h"
#include "app/play_game.h"
#include "app/state_line.h"
#include "assets/game_layout.h"
#include "core/game.h"
#include "headless/headless_machine.h"
#include "platform/atomic_file.h"
#include "platform/dos_path.h"
#include "platform/error_report.h"
#include "platform/host_result.h"
#include "platform/platform.h"
#include "platform/xdg_directories.h"
#include "script/script.h"
#include "ui/screens.h"
#ifdef TILEENG_HAVE_WINDOW
#include "app/window_module.h"
#endif

namespace tileeng {
namespace {

// Carries a run from parsed options to exit status. The script and the watched folder are checked
// first, then the game directory is found and its saved games prepared, and only then are the
// hardware, machine, platform and game built, each from those before it. The callbacks handed out
// refer to locals of RunGame, which stay alive until PlayGame returns.
std::optional<GameDirectory> LocateGame(const Options& options, std::ostream& err) {
  GameDirectorySearch search;
  search.dataOption = options.dataDirectory;
  // A variable set to nothing counts as unset; as a path it would be a named directory that does
  // not exist, and the search would stop there.
  if (const char* env = std::getenv("TILEENG_DATA"); env != nullptr && *env != '\0') search.environment = env;
  search.executableDirectory = ExecutableDirectory();
  search.userDataDirectory = DataDirectory();
  Result<GameDirectory> found = FindGameDirectory(search);
  if (!found) {
    err << "tileeng: " << found.error().message << '\n';
    return std::nullopt;
  }
  // This can replace savedDirectory with savesRefused, so it comes before the sweep of leftovers
  // and the mapping of "saved", which read both.
  PrepareSavedGames(*found);
  return *found;
}

// The five slots, in any case of their names.
bool IsSlotFile(std::string_view name) {
  // The length is tested first, which keeps the index and substr in range: "3.gsv" passes, "6.gsv"
  // and "13.gsv" do not.
  const std::string upper = dos::UpperName(name);
  return upper.size() == 5 && upper[0] >= '1' && upper[0] <= '5' && upper.substr(1) == ".GSV";
}

// A save killed before it finished leaves its temporary file beside the slot; those no writer
// holds go, those of a game still saving (in the same folder) stay.
void RemoveLeftoversOfSaves(const GameDirectory& game) {
  if (game.savesRefused) return;  // the game's own "saved" is then not its to change
  if (game.savedDirectory) {
    RemoveStaleTemporaries(*game.savedDirectory, IsSlotFile);
    return;
  }
  // Reached for a directory named by --data or TILEENG_DATA, which keeps its own "saved"; without
  // such a folder there is nothing to sweep.
  dos::Lookup saved = dos::FindEntry(game.path, layout::kSavedDirectory, dos::EntryKind::Directory);
  if (saved.status == dos::LookupStatus::Found) RemoveStaleTemporaries(saved.path, IsSlotFile);
}

// Also gives the wipe's pace: the command line's, or in the window the remembered one.
std::unique_ptr<Machine> MakeMachine(const Options& options, Hardware& hardware, const Script* script,
                                     std::function<std::string()> stateLine, std::ostream& out, std::ostream& err,
                                     DrawingPace& pace) {
  // Final for a headless run; a window run sets it again once the remembered settings are merged.
  pace = options.instantWipe ? DrawingPace::Instant : DrawingPace::PeriodPc;
#ifdef TILEENG_HAVE_WINDOW
  if (!options.headless) {
    Result<const WindowModuleEntry*> found = FindWindowModule(ExecutableDirectory());
    if (!found) throw HostFailure(found.error());
    const WindowModuleEntry* module = *found;
    WindowOptions window;
    window.clock = options.clock;
    window.script = script;
    window.stateLine = std::move(stateLine);
    window.out = &out;
    window.err = &err;
    // The settings are loaded before the overrides below, which would otherwise be overwritten. A
    // failed load is reported and the start goes on.
    if (Status loaded = module->loadWindowSettings(window); !loaded)
      err << "tileeng: " << loaded.error().message << "; the window settings there are not used\n";
    // The command line's choices hold for this run only; settings.ini keeps the player's.
    WindowSettings& run = window.settings;
    // Only options that were given are copied, or the defaults would hide the remembered values:
    // with 5 remembered, no --scale keeps 5 and --scale 2 gives 2 for this run.
    if (options.given.aspect) run.squarePixels = options.squarePixels;
    if (options.given.integerScaling) run.integerScaling = options.integerScaling;
    if (options.given.fullscreen) run.fullscreen = options.fullscreen;
    if (options.given.scale) run.scale = options.scale;
    if (options.given.wipe) run.instantWipe = options.instantWipe;
    if (options.given.keyGuide) run.keyGuideAtStart = options.keyGuideAtStart;
    // Read before window is moved from below, as run refers into it.
    pace = run.instantWipe ? DrawingPace::Instant : DrawingPace::PeriodPc;
    window.trace = options.trace;
    return module->makeWindowMachine(hardware, std::move(window));
  }
#endif
  // A headless run must have a script, as the pointer is dereferenced here; RunGame makes sure of
  // it.
  return std::make_unique<HeadlessMachine>(hardware, *script, std::move(stateLine), out, options.clock.value_or(kNoon));
}

}  // namespace

int RunGame(const Options& options, std::ostream& out, std::ostream& err) {
#ifndef TILEENG_HAVE_WINDOW
  if (!options.headless) {
    err << "tileeng: this build has no window; run it with --headless --script FILE\n";
    return 2;
  }
#endif
  std::optional<Script> script;
  if (options.script) {
    Result<Script> loaded = LoadScript(*options.script);
    if (!loaded) {
      err << loaded.error().message << '\n';
      return 2;
    }
    script = std::move(*loaded);
  } else if (options.headless) {
    // ParseOptions refuses this too; the test here covers Options filled in by other means.
    err << "tileeng: --headless needs --script FILE\n";
    return 2;
  }
  // With an error code the test does not throw: a path that cannot be examined counts as no
  // directory.
  std::error_code notThere;
  if (options.watchDirectory && !std::filesystem::is_directory(*options.watchDirectory, notThere)) {
    err << "tileeng: --watch " << options.watchDirectory->string() << ": no such directory\n";
    return 2;
  }
  // Comes after the checks above, so a run refused for its script or watched folder has not yet
  // created or swept a folder of saved games.
  std::optional<GameDirectory> gameDirectory = LocateGame(options, err);
  if (!gameDirectory) return 1;
  RemoveLeftoversOfSaves(*gameDirectory);

  Hardware hardware;
  // The machine needs the state callback before the game can exist, so the callback reads this
  // pointer by reference and answers "{}" until it is set.
  const Game* running = nullptr;
  auto stateLine = [&running] { return running ? StateLine(running->state) : std::string("{}"); };
  std::unique_ptr<Machine> machine;
  DrawingPace pace = DrawingPace::PeriodPc;
  try {
    machine = MakeMachine(options, hardware, script ? &*script : nullptr, stateLine, out, err, pace);
  } catch (const std::exception& e) {
    err << "tileeng: cannot start: " << e.what() << '\n';
    return 1;
  }
  Platform platform(hardware, *machine, gameDirectory->path);
  platform.display.SetDrawingPace(pace);
  // At most one of savedDirectory and savesRefused is set; with neither, "saved" is left unmapped
  // in the game's own directory.
  if (gameDirectory->savedDirectory)
    platform.files.MapDirectory(layout::kSavedDirectory, *gameDirectory->savedDirectory);
  // Loads still read the game's own "saved"; each save there is refused and says why.
  if (gameDirectory->savesRefused) {
    platform.files.RefuseOutput(layout::kSavedDirectory, *gameDirectory->savesRefused,
                                [&err](const std::string& why) { err << "tileeng: cannot save " << why << '\n'; });
  }
  Game game(platform, MakeScreenHooks());
  running = &game;
  // Declared after game and machine, so it is destroyed before them, taking its build folder with
  // it.
  std::optional<LiveReload> reload;
  if (options.watchDirectory) {
    // Standard error has every line, the port's notice line a short one.
    reload.emplace(*options.watchDirectory, [&err, &machine](const std::string& message, const std::string& notice) {
      err << "tileeng: " << message << '\n';
      machine->Notify(notice);
    });
    game.worldPollHook = [&reload](Game& g) { reload->Poll(g); };
    // LiveReload looks at the sources only when a key poll calls it, so the machine is told the
    // interval between looks, a tenth of a second.
    machine->WakeKeyPollsWithin(kSourceLookInterval);
  }
  return PlayGame(game, platform, LinesTo(err));
}

}  // namespace tileeng
