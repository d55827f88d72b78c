// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Live reload (--watch SRC_DIR): the sources of a game are watched while it runs; when one is
// saved, the data tool builds them into a folder of the run's own and the walking loop takes
// the new map, images and palette at its next key poll (and the next battle the new battle
// picture), with the hero where they were and every state field as it was. Sources that do not build are reported and the game goes on
// with what it had.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/source_watch.h"
#include "core/game.h"
#include "platform/machine.h"

namespace tileeng {

// How often the sources are looked at, on the machine's clock: a look stats every source
// file, cheap enough ten times a second, and the tenth of a second it may wait is a small part
// of the time from saving a source to seeing it. On virtual time the looks fall on the same
// moments in every run.
inline constexpr Micros kSourceLookInterval = 100'000;

class LiveReload {
 public:
  // `report` gets each message for the player: the whole of it (one or more lines, without the
  // program's name) and a short line of it for the port's notice line.
  // The sources are built into a new folder inside `buildParent` (when empty, the user's
  // runtime folder $XDG_RUNTIME_DIR, else the system's temporary folder), made at the first
  // build and removed with this object.
  using Report = std::function<void(const std::string& message, const std::string& notice)>;
  LiveReload(std::filesystem::path sources, Report report, std::filesystem::path buildParent = {});
  ~LiveReload();
  LiveReload(const LiveReload&) = delete;
  LiveReload& operator=(const LiveReload&) = delete;

  // At each key poll of the walking loop: looks at the sources when a look is due, and when
  // one changed builds them and gives `game` the new world, drawn at once.
  void Poll(Game& game);

  // The folder the sources are built into (empty before the first build).
  const std::filesystem::path& BuildFolder() const { return built_; }

 private:
  bool Build();
  bool TakeInto(Game& game);

  std::filesystem::path sources_;
  Report report_;
  SourceWatch watch_;
  std::optional<Micros> lastLook_;
  bool toldTruncated_ = false;
  std::filesystem::path buildParent_;
  std::filesystem::path built_;
};

}  // namespace tileeng
