#include "core/encounter.h"

#include "core/game.h"
#include "platform/numbers.h"

namespace tileeng {

void CheckEncounter(Game& game) {
  Platform& p = game.platform;
  p.random.Reseed(static_cast<double>(p.timer.ReadTimer()));
  const double x = p.random.NextRandom();
  // x * 15 is exact in double precision, so the roll rounds down exactly.
  const int roll = static_cast<int>(FloorReal(x * 15.0)) + 1;
  if (roll >= 1 && roll < static_cast<int>(game.encounterTable.size()) && game.encounterTable[roll] == 1)
    if (game.hooks.battleScreen) game.hooks.battleScreen(game);
}

}  // namespace tileeng
