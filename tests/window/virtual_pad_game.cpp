// SPDX-License-Identifier: GPL-2.0-or-later
// The game as the program runs it, with a virtual game controller that SDL cannot tell from a
// real one, worked from standard input one command a line:
//   attach | detach | down BUTTON | up BUTTON | tap BUTTON | stick X Y
// BUTTON: a b y start back lb rb up down left right. Each command is answered "ok" once the game has
// taken the change, or "error: ...".
// The real-window test plays the game with it and compares the window with the headless shots.
#include <SDL.h>

#include <chrono>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "app/options.h"
#include "app/run_game.h"

namespace {

const std::map<std::string, SDL_GameControllerButton> kButtons = {
    {"a", SDL_CONTROLLER_BUTTON_A},
    {"b", SDL_CONTROLLER_BUTTON_B},
    {"y", SDL_CONTROLLER_BUTTON_Y},
    {"start", SDL_CONTROLLER_BUTTON_START},
    {"back", SDL_CONTROLLER_BUTTON_BACK},
    {"lb", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"rb", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};

class VirtualPad {
 public:
  std::string Run(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "attach") return Attach();
    if (command == "detach") return Detach();
    if (joystick_ == nullptr) return "error: no controller attached";
    if (command == "stick") {
      int x = 0;
      int y = 0;
      if (!(words >> x >> y)) return "error: stick X Y";
      if (!SetAxis(SDL_CONTROLLER_AXIS_LEFTX, x) || !SetAxis(SDL_CONTROLLER_AXIS_LEFTY, y)) {
        return "error: the game did not take the stick";
      }
      return "ok";
    }
    std::string name;
    words >> name;
    const auto button = kButtons.find(name);
    if (button == kButtons.end()) return "error: no button " + name;
    if (command != "down" && command != "up" && command != "tap") return "error: no command " + command;
    if (command == "down" || command == "tap") {
      if (!Set(button->second, 1)) return "error: the game did not take " + name + " going down";
    }
    if (command == "up" || command == "tap") {
      if (!Set(button->second, 0)) return "error: the game did not take " + name + " going up";
    }
    return "ok";
  }

 private:
  // A virtual button is a state that the game's next event pump reports: a press and release
  // between two pumps (the game busy writing a save) would be lost. So each change waits until
  // the game's pump has taken it.
  bool Set(SDL_GameControllerButton button, Uint8 state) {
    SDL_JoystickSetVirtualButton(joystick_, button, state);
    return Taken([&] { return SDL_JoystickGetButton(joystick_, button) == state; });
  }
  bool SetAxis(SDL_GameControllerAxis axis, int value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value));
    return Taken([&] { return SDL_JoystickGetAxis(joystick_, axis) == value; });
  }
  template <typename Seen>
  static bool Taken(Seen seen) {
    for (int waited = 0; waited < 10'000; waited += 5) {
      if (seen()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  std::string Attach() {
    if (joystick_ != nullptr) return "error: attached already";
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "tileeng test controller";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return std::string("error: ") + SDL_GetError();
    joystick_ = SDL_JoystickOpen(index);
    if (joystick_ == nullptr) return std::string("error: ") + SDL_GetError();
    id_ = SDL_JoystickInstanceID(joystick_);
    return "ok";
  }

  std::string Detach() {
    if (joystick_ == nullptr) return "error: nothing attached";
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id_) {
        SDL_JoystickDetachVirtual(i);
        return "ok";
      }
    }
    return "error: the controller is gone";
  }

  SDL_Joystick* joystick_ = nullptr;
  SDL_JoystickID id_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
  tileeng::ParsedOptions parsed = tileeng::ParseOptions(argc, argv, std::cout, std::cerr);
  if (!parsed.options) return parsed.exitStatus;
  // The window takes controller events only while it has the focus unless told otherwise, and
  // a private X server without a window manager may not give it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_Init(SDL_INIT_JOYSTICK) != 0) {
    std::cerr << "virtual pad: " << SDL_GetError() << '\n';
    return 1;
  }
  // The commands come while the game runs; SDL's joystick calls lock against its event pump.
  std::thread([] {
    VirtualPad pad;
    for (std::string line; std::getline(std::cin, line);) {
      if (line.empty()) continue;
      std::cout << pad.Run(line) << std::endl;
    }
  }).detach();
  return tileeng::RunGame(*parsed.options, std::cout, std::cerr);
}
