#include "core/game.h"
#include "core/tile_table.h"

namespace tileeng {

namespace {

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

void Game::StepUp() { TakeStep(*this, {1, 0, -1}); }
void Game::StepDown() { TakeStep(*this, {2, 0, 1}); }
void Game::StepRight() { TakeStep(*this, {3, 1, 0}); }
void Game::StepLeft() { TakeStep(*this, {4, -1, 0}); }

void Game::ToggleWalkFrame() {
  if (state.walkFrame == 1)
    state.walkFrame = 2;
  else if (state.walkFrame == 2)
    state.walkFrame = 1;
}

}  // namespace tileeng
