// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "platform/pc_keys.h"

namespace tileeng {
namespace {

using namespace tileeng::testing;
using WalkingTest = CoreTest;

// The generator's value before any roll. A roll reseeds it from the clock and draws, so a
// different value after a pass shows that a roll took place.
constexpr uint32_t kStartingRandomState = 0x50000;

TEST_F(WalkingTest, ArrowKeysTurnToggleMoveAndRollExceptLeft) {
  struct Case {
    KeyPress key;
    int column, row;  // the target cell of the new-game position (37, 36)
    int code;
    int16_t facing;
    int dx, dy;  // when it moves
    int sprite;  // frame 2 picture of the new facing
  };
  // Each key is tried against a cell that can be entered and one that cannot. Code 21 is among the
  // first kind although it has no image.
  const Case cases[] = {
      {kUp, 37, 35, 1, 1, 0, -1, 36},   {kUp, 37, 35, -1, 1, 0, -1, 36},    {kDown, 37, 37, 22, 2, 0, 1, 37},
      {kDown, 37, 37, 0, 2, 0, 1, 37},  {kRight, 38, 36, 21, 3, 1, 0, 38},  {kRight, 38, 36, -4, 3, 1, 0, 38},
      {kLeft, 36, 36, 2, 4, -1, 0, 35}, {kLeft, 36, 36, -11, 4, -1, 0, 35},
  };
  for (const Case& c : cases) {
    MapRows rows = GrassMap();
    SetCell(rows, c.column, c.row, c.code);
    Build(rows);
    Press(c.key);
    game->MainLoopPass();
    const bool moves = c.code > 0;
    const GameState& s = game->state;
    SCOPED_TRACE(std::to_string(c.key.scan) + " into " + std::to_string(c.code));
    EXPECT_EQ(s.facing, c.facing);
    // Turning and the change from frame 1 to 2 happen even when the target cell blocks the move.
    EXPECT_EQ(s.walkFrame, 2);
    // A move shifts the view by one cell while the hero keeps his place on the screen.
    EXPECT_EQ(s.viewX, 27 + (moves ? c.dx : 0));
    EXPECT_EQ(s.viewY, 30 + (moves ? c.dy : 0));
    EXPECT_EQ(s.redrawPending, 0);
    EXPECT_EQ(HeroBlockColour(), FixtureSlotColour(c.sprite));                    // redrawn
    // The roll does not depend on moving: up into code -1 still rolls, while left does not roll
    // even when it moves.
    EXPECT_EQ(platform->random.value() != kStartingRandomState, c.key != kLeft);  // the roll
  }
}

TEST_F(WalkingTest, EveryArrowKeyTogglesTheWalkFrame) {
  MapRows rows = GrassMap();
  // A blocked cell above keeps the hero in place, so the same key can be pressed again with only
  // the frame changing.
  SetCell(rows, 37, 35, -1);
  Build(rows);
  const int16_t frames[] = {2, 1, 2};
  const int sprites[] = {36, 32, 36};
  for (int i = 0; i < 3; ++i) {
    Press(kUp);
    game->MainLoopPass();
    EXPECT_EQ(game->state.walkFrame, frames[i]);
    EXPECT_EQ(HeroBlockColour(), FixtureSlotColour(sprites[i]));
  }
  // The toggle swaps 1 and 2 only; another value passes through unchanged.
  game->state.walkFrame = 3;
  game->ToggleWalkFrame();
  EXPECT_EQ(game->state.walkFrame, 3);
}

TEST_F(WalkingTest, CommandKeysCallTheirScreensAndOtherKeysDoNothing) {
  int calls[3] = {};
  hooks.saveGame = [&](Game&) { ++calls[0]; };
  hooks.loadGame = [&](Game&) { ++calls[1]; };
  hooks.commandMenu = [&](Game&) { ++calls[2]; };
  Build(GrassMap());
  const GameState before = game->state;
  const auto screen = hardware.screen;
  // Letter gives all letters the same scan code, so they can be told apart by character alone, and
  // capitals do not count as commands.
  for (KeyPress key :
       {Letter('S'), Letter('L'), KeyPress{9, 15}, Letter('1'), KeyPress{0, 59}, KeyPress{0, 71}, Letter('x')}) {
    Press(key);
    game->MainLoopPass();
  }
  // A pass must return when no key is waiting, not block until one comes.
  game->MainLoopPass();  // no key at all
  EXPECT_EQ(game->state, before);
  EXPECT_TRUE(hardware.screen == screen);
  EXPECT_EQ(calls[0] + calls[1] + calls[2], 0);

  // The keys stand in the order of the counters, so calls[i] belongs to keys[i]. The total of 3
  // afterwards shows that no key also called another's screen.
  const KeyPress keys[] = {Letter('s'), Letter('l'), kEnter};
  for (int i = 0; i < 3; ++i) {
    Press(keys[i]);
    game->MainLoopPass();
    EXPECT_EQ(calls[i], 1) << i;
  }
  EXPECT_EQ(calls[0] + calls[1] + calls[2], 3);
}

// The port's controls learn the walking loop's keys on every pass, also once a screen that
// waited for its own keys has returned.
TEST_F(WalkingTest, EveryPassTellsTheMachineTheWorldsKeys) {
  // An empty list stands in for a screen that waited for its own keys; it replaces the world's
  // keys until the next pass.
  hooks.saveGame = [&](Game& g) { g.platform.keyboard.WaitsFor({}); };
  Build(GrassMap());
  // Vectors compare element by element, so the order of the keys counts as well as their presence.
  const std::vector<std::string> worldKeys = {std::string(kUpKey),
                                              std::string(kDownKey),
                                              std::string(kLeftKey),
                                              std::string(kRightKey),
                                              std::string(kEnterKey),
                                              "s",
                                              "l",
                                              std::string(kEscKey)};
  Press(Letter('x'));
  game->MainLoopPass();
  EXPECT_TRUE(machine->waitIsWorld);
  EXPECT_EQ(machine->waitKeys, worldKeys);
  Press(Letter('s'));
  game->MainLoopPass();
  EXPECT_FALSE(machine->waitIsWorld);  // the save screen's last word
  // No key is pressed here: the pass announces the world's keys even when it has nothing to
  // handle.
  game->MainLoopPass();
  EXPECT_TRUE(machine->waitIsWorld);
  EXPECT_EQ(machine->waitKeys, worldKeys);
}

TEST_F(WalkingTest, CommandKeysWithoutScreensAreHarmlessAndEscEndsTheProgram) {
  Build(GrassMap());
  // With no hook set, an exception from any of these passes would fail the test.
  for (KeyPress key : {Letter('s'), Letter('l'), kEnter}) {
    Press(key);
    game->MainLoopPass();
  }
  Press(kEsc);
  // The program ends by an exception that leaves MainLoopPass, so a caller of the loop has to
  // catch ProgramEnd.
  EXPECT_THROW(game->MainLoopPass(), ProgramEnd);
}

}  // namespace
}  // namespace tileeng
