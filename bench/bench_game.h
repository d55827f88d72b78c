// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the benchmarks share: a game directory with a varied map, and a game started on it
// over a machine whose time moves only when the game waits.
#include <filesystem>
#include <memory>
#include <vector>

#include "core/game.h"
#include "platform/platform.h"
#include "support/fake_machine.h"
#include "support/game_fixture.h"

namespace tileeng::bench {

// 60 x 60 cells. Around the hero's start (37, 36) a walkable area of every enterable code; the
// rest cycles through every code with an image, so the view mixes tiles of all kinds.
inline std::vector<std::vector<int>> BenchMap() {
  static constexpr int kWalkable[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22};
  static constexpr int kAny[] = {-11, -10, -9, -8, -7, -6, -5, -4, -3, -2, -1, 0,  1,  2,  3,  4, 5,
                                 6,   7,   8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22};
  std::vector<std::vector<int>> rows(60, std::vector<int>(60));
  for (int r = 1; r <= 60; ++r)
    for (int c = 1; c <= 60; ++c) {
      const bool nearStart = c >= 30 && c <= 44 && r >= 30 && r <= 42;
      const int k = 7 * r + 3 * c;
      rows[r - 1][c - 1] = nearStart ? kWalkable[k % std::size(kWalkable)] : kAny[k % std::size(kAny)];
    }
  return rows;
}

// A game after StartUp: the first view is on the screen and the palette snapshot taken.
struct StartedGame {
  StartedGame() {
    testing::MakeGameDirectory(dir.path(), BenchMap());
    game.StartUp();
  }

  testing::TempDir dir;
  Hardware hardware;
  testing::FakeMachine machine{hardware};
  Platform platform{hardware, machine, dir.path()};
  Game game{platform, ScreenHooks{}};
};

}  // namespace tileeng::bench
