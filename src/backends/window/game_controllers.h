// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Game controllers in the window through SDL's GameController API: every controller that SDL's
// mapping database (built in, plus gamecontrollerdb.txt in the settings directory and
// SDL_GAMECONTROLLERCONFIG) knows, plugged in before or while the game runs. Their buttons and
// left sticks go to one ControllerKeys, which turns them into PC keys.
#include <SDL.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/host_result.h"
#include "platform/machine.h"
#include "port/controller_keys.h"
#include "window/controller_watch.h"

namespace tileeng {

// The largest gamecontrollerdb.txt read: a few times the community database.
inline constexpr size_t kMaxControllerMappingsBytes = size_t{1} << 20;

// Adds the mappings of `file` (SDL's gamecontrollerdb.txt form) to SDL's database, a few
// hundred lines at a time, and stops between them once `stop` says so (the program is asked to
// end). Gives the number of mappings added; a file past the cap is not read.
Result<int> AddControllerMappings(const std::filesystem::path& file, const std::function<bool()>& stop);

// The port's use of a controller button; nothing for the buttons it leaves alone.
std::optional<PadButton> PadButtonOf(SDL_GameControllerButton button);

class GameControllers {
 public:
  GameControllers() = default;
  GameControllers(const GameControllers&) = delete;
  GameControllers& operator=(const GameControllers&) = delete;
  ~GameControllers();

  // Starts SDL's controller support; false, with *error set, when it cannot (the game is then
  // played from the keyboard only). A player's gamecontrollerdb.txt that cannot be used sets
  // *notice and the game goes on with SDL's own mappings.
  bool Start(std::string* error, std::string* notice);
  // Takes a controller event (plugged in, removed, button, axis) into `keys`; false for any
  // other event. `escTaken`: the game's waiting prompt takes Esc. The watch's wake has SDL read
  // the controllers, whose events then follow in the queue.
  bool Handle(const SDL_Event& event, Micros now, bool escTaken, ControllerKeys& keys);
  // When SDL must next read the controllers even if the watch says nothing: once a display
  // period while a button or a stick is held, so that no release waits; every second period
  // for a controller the watch cannot watch. Nothing otherwise.
  std::optional<Micros> NextReadAt() const;
  // Has SDL read the controllers if that is due (true); their events then follow in the queue.
  bool ReadIfDue(Micros now);

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    bool watched = false;
    std::array<bool, kPadButtonCount> down{};
    int stickX = 0;
    int stickY = 0;
    std::optional<PadButton> stick;
  };
  void Open(int deviceIndex);
  void Close(SDL_JoystickID id, ControllerKeys& keys);
  void Read(Micros now);
  bool Held() const;

  bool started_ = false;
  std::map<SDL_JoystickID, Pad> pads_;
  int unwatched_ = 0;  // controllers the watch has no node of
  Micros lastRead_ = 0;
  // The event the watch pushes to wake the window, and whether one is in the queue already.
  Uint32 wakeEvent_ = 0;
  std::shared_ptr<std::atomic<bool>> wakeQueued_ = std::make_shared<std::atomic<bool>>(false);
  std::unique_ptr<ControllerWatch> watch_;
};

}  // namespace tileeng
