// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The browser backend: real time from the page's clock, the screen put on the canvas on change,
// keydown events into the key queue, and every wait of the game handed to the browser so that
// the page stays alive and an idle game costs next to nothing.
#include <functional>
#include <memory>
#include <optional>

#include "platform/hardware.h"
#include "platform/machine.h"

namespace tileeng {

struct WebOptions {
  std::optional<Micros> clock;  // time of day at start; the browser's local time when empty
  // Called when the game first shows its screen: its start-up state is set by then.
  std::function<void()> screenOpened;
};

std::unique_ptr<Machine> MakeWebMachine(Hardware& hardware, WebOptions options);

}  // namespace tileeng
