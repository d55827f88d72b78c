// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/window_module_entry.h"

#include "window/window_machine.h"
#include "window/window_settings.h"

// Hands out a pointer to one static table of the backend's functions, whose version and size
// fields keep the values compiled into this module.
extern "C" __attribute__((visibility("default"))) const tileeng::WindowModuleEntry* tileeng_window_entry() {
  static const tileeng::WindowModuleEntry entry{
      .makeWindowMachine = &tileeng::MakeWindowMachine,
      .loadWindowSettings = &tileeng::LoadWindowSettings,
      .saveWindowSettings = &tileeng::SaveWindowSettings,
  };
  return &entry;
}
