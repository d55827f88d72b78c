// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game: its state and the tables created at start-up, over one platform. The screens
// (menus, saved games, the battle screen) are reached through hooks, so that the core does
// not depend on them.
#include <array>
#include <cstdint>
#include <functional>

#include "assets/loaders.h"
#include "assets/palette_effects.h"
#include "core/game_state.h"
#include "core/world_map.h"
#include "platform/platform.h"

namespace tileeng {

class Game;

// The walking view: 20 x 12 tiles from the origin (viewX, viewY) on.
inline constexpr int kViewColumns = 20;
inline constexpr int kViewRows = 12;

struct ScreenHooks {
  std::function<void(Game&)> saveGame;      // "s" in the walking loop
  std::function<void(Game&)> loadGame;      // "l" in the walking loop
  std::function<void(Game&)> commandMenu;   // Enter in the walking loop
  std::function<void(Game&)> battleScreen;  // an encounter after a step
};

class Game {
 public:
  Game(Platform& platform, ScreenHooks hooks);

  // Start-up, then the walking loop. Ends only by throwing (ProgramEnd or RuntimeError).
  // game.cpp holds these, the steps and the encounters; view.cpp the drawing.
  [[noreturn]] void Run();
  void StartUp();
  [[noreturn]] void MainLoop();
  // One pass of the walking loop (poll one key, act, redraw if asked).
  void MainLoopPass();

  // Sets the position fields of a new game.
  void SetStartPosition();

  // The walking view: 20 x 12 tiles from (viewX, viewY), column by column, then the hero.
  void DrawView();
  void DrawTile(int16_t x, int16_t y, int16_t code);
  void DrawPlayer();

  // Each turns the hero, toggles the walk frame and moves one cell if the target can be
  // entered. They never draw.
  void StepUp();
  void StepDown();
  void StepRight();
  void StepLeft();
  void ToggleWalkFrame();

  Platform& platform;
  ScreenHooks hooks;
  // Before each key poll of the walking loop: the program's own work, never the game's (the
  // live reload of the sources). Empty unless the program sets it.
  std::function<void(Game&)> worldPollHook;
  GameState state;
  std::array<int16_t, 16> encounterTable{};
  ImageBank images;
  WorldMap map;
  PaletteFileBuffer paletteFile{};
  PaletteStore paletteStore{};
};

// Reseeds the generator from the timer, rolls 1 to 15 and opens the battle screen (the
// battleScreen hook) when the encounter table's entry for the roll is 1.
void CheckEncounter(Game& game);

}  // namespace tileeng
