// SPDX-License-Identifier: GPL-2.0-or-later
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
  Platform(Hardware& onHardware, Machine& onMachine, std::filesystem::path gameDirectory)
      : hardware(onHardware),
        machine(onMachine),
        display(onHardware, onMachine),
        keyboard(onHardware, onMachine),
        timer(onMachine),
        files(onHardware, std::move(gameDirectory)) {}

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
