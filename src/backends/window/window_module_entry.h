// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The one symbol of the window module (tileeng-window.so). The program loads the module only
// when it opens a window, so that a headless run never maps SDL and the libraries it brings.
// The functions take and return this build's C++ types, so the program refuses a module whose
// interface version or type sizes differ from its own.
#include <cstdint>
#include <memory>

#include "platform/hardware.h"
#include "platform/host_result.h"
#include "platform/machine.h"
#include "window/window_options.h"

namespace tileeng {

// Raise it with every change to WindowModuleEntry or to the types its functions take.
inline constexpr std::uint32_t kWindowModuleInterface = 5;
inline constexpr const char* kWindowModuleEntryName = "tileeng_window_entry";

struct WindowModuleEntry {
  std::uint32_t interface = kWindowModuleInterface;
  std::uint32_t entrySize = sizeof(WindowModuleEntry);
  std::uint32_t optionsSize = sizeof(WindowOptions);
  std::uint32_t hardwareSize = sizeof(Hardware);
  std::unique_ptr<Machine> (*makeWindowMachine)(Hardware& hardware, WindowOptions options) = nullptr;
  Status (*loadWindowSettings)(WindowOptions& options) = nullptr;
  Status (*saveWindowSettings)(const WindowOptions& options) = nullptr;
};

using WindowModuleEntryFunction = const WindowModuleEntry* (*)();

}  // namespace tileeng

extern "C" const tileeng::WindowModuleEntry* tileeng_window_entry();
