#pragma once
// Random encounters after a step.

namespace tileeng {

class Game;

// Reseeds the generator from the timer, rolls 1 to 15 and opens the battle screen (the
// game's battleScreen hook) when the encounter table's entry for the roll is 1.
void CheckEncounter(Game& game);

}  // namespace tileeng
