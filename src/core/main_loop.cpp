#include <string>
#include <string_view>

#include "core/encounter.h"
#include "core/game.h"

namespace tileeng {

namespace {

using namespace std::string_view_literals;
constexpr std::string_view kUpKey = "\0H"sv;
constexpr std::string_view kDownKey = "\0P"sv;
constexpr std::string_view kLeftKey = "\0K"sv;
constexpr std::string_view kRightKey = "\0M"sv;
constexpr std::string_view kEnter = "\r"sv;
constexpr std::string_view kEsc = "\x1b"sv;

void RunHook(const std::function<void(Game&)>& hook, Game& game) {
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
  } else if (key == kEnter) {
    RunHook(hooks.commandMenu, *this);
  } else if (key == kEsc) {
    platform.EndProgram();
  }
  if (state.redrawPending == -1) {
    DrawView();
    state.redrawPending = 0;
  }
}

}  // namespace tileeng
