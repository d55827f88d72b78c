// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Game controllers in the window through SDL's GameController API: every controller that SDL's
// mapping database (built in, plus gamecontrollerdb.txt in the settings directory and
// SDL_GAMECONTROLLERCONFIG) knows, plugged in before or while the game runs. Their buttons and
// left sticks go to one ControllerKeys, which turns them into PC keys.
#include <SDL.h>

#include <array>
#include <map>
#include <optional>
#include <string>

#include "platform/machine.h"
#include "port/controller_keys.h"

namespace tileeng {

// The port's use of a controller button; nothing for the buttons it leaves alone.
std::optional<PadButton> PadButtonOf(SDL_GameControllerButton button);

class GameControllers {
 public:
  GameControllers() = default;
  GameControllers(const GameControllers&) = delete;
  GameControllers& operator=(const GameControllers&) = delete;
  ~GameControllers();

  // Starts SDL's controller support; false, with *error set, when it cannot (the game is then
  // played from the keyboard only).
  bool Start(std::string* error);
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
