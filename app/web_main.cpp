// SPDX-License-Identifier: GPL-2.0-or-later
// The program in the browser: the page's address gives the options, the saved games live in
// the browser's storage, and the end of the game is handed to the page.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/game_directory.h"
#include "app/options.h"
#include "app/play_game.h"
#include "app/unsaved_play.h"
#include "assets/game_layout.h"
#include "core/game.h"
#include "platform/drawing_time.h"
#include "platform/locations.h"
#include "platform/platform.h"
#include "platform/runtime_error.h"
#include "ui/screens.h"
#include "web/browser_storage.h"
#include "web/page_calls.h"
#include "web/web_machine.h"

namespace {

using tileeng::Micros;

// Where the build embeds the game directory, and where the saved games persist.
constexpr const char* kGameDirectory = "/game";
constexpr const char* kSavedFolder = "/persistent/saved";

struct WebArguments {
  std::optional<Micros> clock;
  bool instantWipe = false;
  std::string error;  // the first argument that could not be taken
};

bool OneOf(std::string_view value, std::string_view a, std::string_view b) { return value == a || value == b; }

// The page passes its address's options, and the settings it remembers, as "--name value"
// pairs. The page itself reads the ones about its own layout and guide (aspect, integer-scale,
// key-guide); only their form is checked here.
WebArguments ParseWebArguments(int argc, char** argv) {
  WebArguments parsed;
  for (int i = 1; i + 1 < argc && parsed.error.empty(); i += 2) {
    const std::string_view name = argv[i], value = argv[i + 1];
    const std::string shown(value);
    if (name == "--clock") {
      parsed.clock = tileeng::ParseClock(value);
      if (!parsed.clock) parsed.error = "clock: not a time of day HH:MM:SS[.cc]: " + shown;
    } else if (name == "--aspect") {
      if (!OneOf(value, "4:3", "square")) parsed.error = "aspect: not 4:3 or square: " + shown;
    } else if (name == "--integer-scale" || name == "--key-guide") {
      if (!OneOf(value, "0", "1")) parsed.error = std::string(name.substr(2)) + ": not 0 or 1: " + shown;
    } else if (name == "--wipe") {
      if (!OneOf(value, "paced", "instant")) parsed.error = "wipe: not paced or instant: " + shown;
      parsed.instantWipe = value == "instant";
    } else {
      parsed.error = "unknown option " + std::string(name.substr(2));
    }
  }
  return parsed;
}

tileeng::DrawingPace WipePace(bool instant) {
  return instant ? tileeng::DrawingPace::Instant : tileeng::DrawingPace::PeriodPc;
}

// A line to standard error, the console's errors (no stream: see ErrorLines).
void ErrorLine(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

void Notice(const std::string& line) {
  ErrorLine("tileeng: " + line);
  tileeng::page::ShowNotice(line.c_str());
}

int RunInPage(int argc, char** argv) {
  const WebArguments arguments = ParseWebArguments(argc, argv);
  if (!arguments.error.empty()) {
    Notice("the address's " + arguments.error);
    return 2;
  }

  const tileeng::Status storage = tileeng::OpenPersistentFolder(kSavedFolder);
  if (!storage)
    Notice("saved games last only while this page is open: the browser gives it no storage (" +
           storage.error().message + ")");
  if (const tileeng::Status prepared = tileeng::PrepareSavedDirectory(kGameDirectory, kSavedFolder); !prepared) {
    Notice(prepared.error().message);
    return 1;
  }

  tileeng::Hardware hardware;
  // The game as it started, which a reload gives back; set once the game shows its screen.
  std::optional<tileeng::GameState> start;
  tileeng::Game* playing = nullptr;
  std::unique_ptr<tileeng::Machine> machine = tileeng::MakeWebMachine(
      hardware, {arguments.clock, [&start, &playing] { start = playing->state; }});
  tileeng::Platform platform(hardware, *machine, kGameDirectory);
  platform.files.MapDirectory(tileeng::layout::kSavedDirectory, kSavedFolder);
  platform.display.SetDrawingPace(WipePace(arguments.instantWipe));
  if (storage) {
    // Stored before the game goes on to its confirmation: a closed tab keeps the save. A file
    // the browser refuses to keep (its quota) fails the save as a full disk would.
    platform.files.OnFileCommitted([](const std::filesystem::path& file) {
      if (const tileeng::Status stored = tileeng::PersistFile(file.string()); !stored) {
        Notice("the saved game could not be stored in the browser: " + stored.error().message);
        tileeng::RaiseRuntimeError(tileeng::kDiskFull, tileeng::loc::kCloseFile, stored.error().message);
      }
    });
  }
  tileeng::Game game(platform, tileeng::MakeScreenHooks());
  playing = &game;
  tileeng::page::OnLeaving(
      [&] { return start && tileeng::PlayUnsaved(game.state, *start, std::filesystem::path(kSavedFolder)); });
  tileeng::page::OnWipeChosen([&platform](bool instant) { platform.display.SetDrawingPace(WipePace(instant)); });
  const int status = tileeng::PlayGame(game, platform, ErrorLine);
  tileeng::page::OnLeaving(nullptr);
  tileeng::page::OnWipeChosen(nullptr);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const int status = RunInPage(argc, argv);
  tileeng::page::GameEnded(status);
  return status;
}
