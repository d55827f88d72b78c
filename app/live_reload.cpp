// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/live_reload.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <system_error>
#include <utility>

#include "assets/game_layout.h"
#include "assets/loaders.h"
#include "assets/palette_effects.h"
#include "core/world_map.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "tools/game_build.h"
#include "tools/tool_error.h"

namespace tileeng {
namespace {

// The user's runtime folder, a file system in memory in a desktop session: each build writes
// every file of a game and waits for it to reach the disk, which on a busy disk can take longer
// than the rest of the reload. The system's temporary folder where there is none.
std::filesystem::path DefaultBuildParent(std::error_code& ec) {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime == '/') {
    const std::filesystem::path folder(runtime);
    if (std::filesystem::is_directory(folder, ec)) return folder;
    ec.clear();
  }
  return std::filesystem::temp_directory_path(ec);
}

// The notice of a build that failed: its first problem, named from inside the sources
// ("map.txt:80: reason").
std::string FirstProblem(const std::string& problems, const std::filesystem::path& sources) {
  std::string first = problems.substr(0, problems.find('\n'));
  const std::string prefix = (sources / "").string();
  if (first.starts_with(prefix)) first.erase(0, prefix.size());
  return first;
}

}  // namespace

LiveReload::LiveReload(std::filesystem::path sources, Report report, std::filesystem::path buildParent)
    : sources_(std::move(sources)),
      report_(std::move(report)),
      watch_(sources_),
      buildParent_(std::move(buildParent)) {}

LiveReload::~LiveReload() {
  std::error_code ec;
  if (!built_.empty()) std::filesystem::remove_all(built_, ec);
}

void LiveReload::Poll(Game& game) {
  const Micros now = game.platform.machine.Now();
  if (lastLook_ && now - *lastLook_ < kSourceLookInterval) return;
  lastLook_ = now;
  const bool changed = watch_.Changed();
  if (watch_.Truncated() && !toldTruncated_) {
    toldTruncated_ = true;
    report_(sources_.string() + ": more than " + std::to_string(kMaxWatchedFiles) + " files; only " +
                std::to_string(kMaxWatchedFiles) + " of them are watched",
            "Too many files to watch: only " + std::to_string(kMaxWatchedFiles));
  }
  if (!changed || !Build()) return;
  if (TakeInto(game)) report_("took the new sources of " + sources_.string(), "New sources taken");
}

bool LiveReload::Build() {
  if (built_.empty()) {
    std::error_code ec;
    const std::filesystem::path parent = buildParent_.empty() ? DefaultBuildParent(ec) : buildParent_;
    std::string folder = (parent / "tileeng-watch-XXXXXX").string();
    if (ec || mkdtemp(folder.data()) == nullptr) {
      report_("cannot make a folder to build the sources in: " + (ec ? ec.message() : std::strerror(errno)) +
                  "; the game goes on as it was",
              "The sources cannot be built");
      return false;
    }
    built_ = folder;
  }
  try {
    std::ostringstream log;  // what the build says of itself is not the player's business
    datatool::BuildGameDirectory(sources_, built_, log);
    return true;
  } catch (const datatool::ToolError& error) {
    report_(sources_.string() + ": the sources do not build; the game goes on as it was:\n" + error.what(),
            FirstProblem(error.what(), sources_));
  } catch (const std::exception& error) {
    report_(sources_.string() + ": the sources do not build (" + error.what() + "); the game goes on as it was",
            "The sources do not build");
  }
  return false;
}

// Everything is read before anything of the game changes, so a file that cannot be loaded
// leaves the game whole.
bool LiveReload::TakeInto(Game& game) {
  Platform& platform = game.platform;
  try {
    Files files(platform.hardware, built_);
    auto map = std::make_unique<WorldMap>();
    auto images = std::make_unique<ImageBank>();
    PaletteFileBuffer palette{};
    LoadWorldMap(files, *map, layout::kMapFile);
    LoadImageBank(files, *images);
    // Reads the whole file before it sends a colour to the DAC.
    LoadPaletteFile(files, platform.display, palette);
    game.map = *map;
    game.images = *images;
    game.paletteFile = palette;
  } catch (const RuntimeError& error) {
    report_(built_.string() + ": the built game cannot be loaded (" + error.what() +
                (error.hostDetail().empty() ? "" : ": " + error.hostDetail()) + "); the game goes on as it was",
            "The built game cannot be loaded");
    return false;
  }
  // The fades return to the new colours from now on.
  CapturePalette(platform.display, game.paletteStore);
  // After start-up the game reads only its battle picture below "images" (the image bank in
  // "Images" is read once, and came from the build above): the next battle shows the build's.
  platform.files.MapDirectory("images", built_ / layout::HostPath(layout::kPictureDirectory).parent_path());
  game.DrawView();
  return true;
}

}  // namespace tileeng
