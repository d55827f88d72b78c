#pragma once
// Every service the game logic uses, over one machine.
#include <filesystem>

#include "platform/display.h"
#include "platform/files.h"
#include "platform/hardware.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/random.h"
#include "platform/runtime_error.h"
#include "platform/timer.h"

namespace tileeng {

class Platform {
 public:
  Platform(Hardware& hardware, Machine& machine, std::filesystem::path gameDirectory)
      : hardware(hardware),
        machine(machine),
        display(hardware, machine),
        keyboard(hardware, machine),
        timer(machine),
        files(hardware, std::move(gameDirectory)) {}

  // The program end: unwinds to main.
  [[noreturn]] void EndProgram() { throw ProgramEnd{}; }

  Hardware& hardware;
  Machine& machine;
  Display display;
  Keyboard keyboard;
  Timer timer;
  RandomState random;
  Files files;
};

}  // namespace tileeng
