// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Game controllers in the window through SDL's GameController API: every controller that SDL's
// mapping database (built in, plus gamecontrollerdb.txt in the settings directory and
// SDL_GAMECONTROLLERCONFIG) knows, plugged in before or while the game runs. Their buttons and
// left sticks go to one ControllerKeys, which turns them into PC keys.
#include <SDL.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/host_result.h"
#include "platform/machine.h"
#include "port/controller_keys.h"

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
  // other event. `escTaken`: the game's waiting prompt takes Esc.
  bool Handle(const SDL_Event& event, Micros now, bool escTaken, ControllerKeys& keys);

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    std::array<bool, kPadButtonCount> down{};
    int stickX = 0;
    int stickY = 0;
    std::optional<PadButton> stick;
  };
  void Open(int deviceIndex);
  void Close(SDL_JoystickID id, ControllerKeys& keys);

  bool started_ = false;
  std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace tileeng
