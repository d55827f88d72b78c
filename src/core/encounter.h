#pragma once
// Random encounters after a step, and the battle screen they open.

namespace tileeng {

class Game;

// Reseeds the generator from the timer, rolls 1 to 15 and runs BattleScreen when the
// encounter table's entry for the roll is 1.
void CheckEncounter(Game& game);
// Fade to green, the battle picture with its panels, a wait for Enter, the wipe and the
// fade back into the walking view. Changes nothing in the game state.
void BattleScreen(Game& game);

}  // namespace tileeng
