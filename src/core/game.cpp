// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/game.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "assets/game_layout.h"
#include "assets/loaders.h"
#include "core/tile_table.h"
#include "platform/numbers.h"
#include "platform/pc_keys.h"

namespace tileeng {

namespace {

// Entries 1 to 15; only the last starts a battle.
constexpr std::array<int16_t, 15> kEncounterList = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};

void RunHook(const std::function<void(Game&)>& hook, Game& game) {
  if (hook) hook(game);
}

// The keys the walking loop acts on, for the port's own controls.
constexpr std::array<std::string_view, 8> kWorldKeys = {kUpKey,    kDownKey, kLeftKey, kRightKey,
                                                        kEnterKey, "s",      "l",      kEscKey};

// The hero stands on cell (viewX + 10, viewY + 6).
constexpr int kHeroColumn = 10;
constexpr int kHeroRow = 6;

struct Step {
  int16_t facing;
  int dx;
  int dy;
};

void TakeStep(Game& game, Step step) {
  GameState& s = game.state;
  s.facing = step.facing;
  game.ToggleWalkFrame();
  const int16_t target = game.map.TileCode(s.viewX + kHeroColumn + step.dx, s.viewY + kHeroRow + step.dy);
  // Only cells inside the grid can hold a code above 0, so the origin cannot overflow.
  if (CodeCanBeEntered(target)) {
    s.viewX = static_cast<int16_t>(s.viewX + step.dx);
    s.viewY = static_cast<int16_t>(s.viewY + step.dy);
  }
}

}  // namespace

Game::Game(Platform& platformIn, ScreenHooks hooksIn) : platform(platformIn), hooks(std::move(hooksIn)) {}

void Game::Run() {
  StartUp();
  MainLoop();
}

void Game::StartUp() {
  for (size_t i = 0; i < kEncounterList.size(); ++i) encounterTable[i + 1] = kEncounterList[i];
  state.hp = 12;
  state.mp = 3;
  state.novecks = 200;
  state.weaponName = "Sword";
  state.armorName = "Titanium Vest";
  state.experience = 0;
  SetStartPosition();

  // Map and images are read while the display is still in text mode; the palette file
  // comes after the mode switch, which loads the default colours.
  LoadWorldMap(platform.files, map, layout::kMapFile);
  LoadImageBank(platform.files, images);
  platform.display.SetGraphicsMode();
  LoadPaletteFile(platform.files, platform.display, paletteFile);
  DrawView();
  // Every later fade returns to the colours of the palette file.
  CapturePalette(platform.display, paletteStore);
  state.redrawPending = 0;
}

void Game::SetStartPosition() {
  state.viewX = 27;
  state.viewY = 30;
  state.facing = kFacingLeft;
  state.walkFrame = 1;
  state.playerScreenY = 95;
}

// The walking loop.

void Game::MainLoop() {
  for (;;) MainLoopPass();
}

void Game::MainLoopPass() {
  RunHook(worldPollHook, *this);
  KeyWait world;
  world.keys = kWorldKeys;
  world.world = true;
  platform.keyboard.WaitsFor(world);
  const std::string key = platform.keyboard.PollKey();
  if (key == kUpKey) {
    StepUp();
    state.redrawPending = -1;
    CheckEncounter(*this);
  } else if (key == kDownKey) {
    StepDown();
    state.redrawPending = -1;
    CheckEncounter(*this);
  } else if (key == kLeftKey) {
    StepLeft();  // walking left never meets anything
    state.redrawPending = -1;
  } else if (key == kRightKey) {
    StepRight();
    state.redrawPending = -1;
    CheckEncounter(*this);
  } else if (key == "s") {
    RunHook(hooks.saveGame, *this);
  } else if (key == "l") {
    RunHook(hooks.loadGame, *this);
  } else if (key == kEnterKey) {
    RunHook(hooks.commandMenu, *this);
  } else if (key == kEscKey) {
    platform.EndProgram();
  }
  if (state.redrawPending == -1) {
    DrawView();
    state.redrawPending = 0;
  }
}

// Steps and encounters.

void Game::StepUp() { TakeStep(*this, {kFacingUp, 0, -1}); }
void Game::StepDown() { TakeStep(*this, {kFacingDown, 0, 1}); }
void Game::StepRight() { TakeStep(*this, {kFacingRight, 1, 0}); }
void Game::StepLeft() { TakeStep(*this, {kFacingLeft, -1, 0}); }

void Game::ToggleWalkFrame() {
  if (state.walkFrame == 1)
    state.walkFrame = 2;
  else if (state.walkFrame == 2)
    state.walkFrame = 1;
}

void CheckEncounter(Game& game) {
  Platform& p = game.platform;
  p.random.Reseed(static_cast<double>(p.timer.ReadTimer()));
  const double x = p.random.NextRandom();
  // x * 15 is exact in double precision, so the roll rounds down exactly.
  const int roll = static_cast<int>(FloorReal(x * 15.0)) + 1;
  if (roll >= 1 && roll < static_cast<int>(game.encounterTable.size()) && game.encounterTable[roll] == 1)
    RunHook(game.hooks.battleScreen, game);
}

}  // namespace tileeng
