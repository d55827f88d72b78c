// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The SDL2 window backend: real time, the screen presented through the DAC on change, SDL key
// events into the key queue.
#include <memory>

#include "platform/hardware.h"
#include "platform/machine.h"
#include "window/window_options.h"

namespace tileeng {

std::unique_ptr<Machine> MakeWindowMachine(Hardware& hardware, WindowOptions options);

}  // namespace tileeng
