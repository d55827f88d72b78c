// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A game over a fixture directory on a fake machine, started up and ready to walk.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "assets/observed_machine.h"
#include "core/game.h"
#include "platform/platform.h"
#include "support/game_fixture.h"
#include "support/key_presses.h"

namespace tileeng::testing {

using MapRows = std::vector<std::vector<int>>;

// Cell (column, row) of a map given as rows, both counted from 1.
inline void SetCell(MapRows& rows, int column, int row, int code) { rows[row - 1][column - 1] = code; }

inline constexpr KeyPress Letter(char c) { return KeyPress{static_cast<uint8_t>(c), 0x1E}; }

class CoreTest : public ::testing::Test {
 protected:
  // Writes the game directory with `rows` and builds the game; `startUp` runs start-up.
  void Build(const MapRows& rows, Micros timeOfDay = 12LL * 3600 * 1000000, bool startUp = true) {
    game.reset();
    platform.reset();
    MakeGameDirectory(dir.path(), rows);
    machine = std::make_unique<ObservedMachine>(hardware, timeOfDay);
    machine->endAt = 600LL * 1000000;  // a wait that never ends fails instead of hanging
    platform = std::make_unique<Platform>(hardware, *machine, dir.path());
    game = std::make_unique<Game>(*platform, hooks);
    if (startUp) game->StartUp();
  }
  void Press(KeyPress key) { hardware.keys.Press(key); }
  // The colour at the top-left pixel of view square (c, r).
  uint8_t SquareColour(int c, int r) const { return hardware.screen[320 * 16 * r + 16 * c]; }
  // The colour inside the hero picture's 4 x 4 block.
  uint8_t HeroBlockColour() const { return hardware.screen[320 * (95 + 6) + 160 + 6]; }

  TempDir dir;
  Hardware hardware;
  std::unique_ptr<ObservedMachine> machine;
  std::unique_ptr<Platform> platform;
  ScreenHooks hooks;
  std::unique_ptr<Game> game;
};

}  // namespace tileeng::testing
