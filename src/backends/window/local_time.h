// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The computer's local time of day, the clock the game starts from unless told another.
#include <chrono>

#include "platform/machine.h"

namespace tileeng {

Micros LocalTimeOfDay(std::chrono::system_clock::time_point when);

}  // namespace tileeng
