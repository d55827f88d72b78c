/*
 * Turns each polled key into a step, a hook call or the program's end, then draws the view if
 * redrawPending is -1. The encounter check runs before that draw, so the view is painted after the
 * battle hook returns.
 */
#include <string>
#include <string_view>

#include "core/encounter.h"
#include "core/game.h"
#include "platform/pc_keys.h"

namespace tileeng {

namespace {

void RunHook(const std::function<void(Game&)>& hook, Game& game) {
  // Calling an empty std::function would throw.
  if (hook) hook(game);
}

}  // namespace

void Game::MainLoop() {
  for (;;) MainLoopPass();
}

void Game::MainLoopPass() {
  const std::string key = platform.keyboard.PollKey();
  if (key == kUpKey) {
    StepUp();
    // A blocked step needs the redraw too: the hero still turns and changes walk frame.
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

}  // namespace tileeng
