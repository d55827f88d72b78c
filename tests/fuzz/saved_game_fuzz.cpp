// SPDX-License-Identifier: GPL-2.0-or-later
// The load dialog on any slot file, in a started game: it loads, or refuses the file and
// leaves the game as it was. After a load the view is drawn and the hero can step wherever the
// file put it, the loaded game can be saved, and loading that back gives the same game.
#include "core/game.h"
#include "fuzz_support.h"
#include "support/fake_machine.h"
#include "support/game_fixture.h"
#include "ui/screens.h"

namespace tileeng::fuzz {
namespace {

namespace fs = std::filesystem;

// A text that a save writes and a load reads back unchanged: no item separator, no quote, no
// byte the reader drops or stops at, and no blank at either end.
bool SurvivesSaving(const std::string& text) {
  for (char c : text)
    if (c == ',' || c == '"' || c == '\r' || c == '\n' || c == 0 || c == 26) return false;
  return text.empty() || (text.front() != ' ' && text.back() != ' ');
}

bool SameSavedFields(const GameState& a, const GameState& b) {
  return a.viewX == b.viewX && a.viewY == b.viewY && a.facing == b.facing && a.hp == b.hp && a.mp == b.mp &&
         a.novecks == b.novecks && a.experience == b.experience;
}

struct SavedGameScene {
  SavedGameScene() {
    testing::MakeGameDirectory(ScratchDirectory(), testing::GrassMap());
    game.StartUp();
    newGame = game.state;
  }
  // A fresh dialog: the start directory, no channel open, no key waiting.
  void Reset() {
    platform.files.AbandonAll();
    platform.files.ChangeDirectory("\\");
    hardware.keys.Clear();
    game.state = newGame;
  }
  void Press(char key) { machine.PressAt(machine.Now(), KeyPress{static_cast<uint8_t>(key), 0}); }

  Hardware hardware;
  testing::FakeMachine machine{hardware};
  Platform platform{hardware, machine, ScratchDirectory()};
  Game game{platform, MakeScreenHooks()};
  GameState newGame;
};

// The steps read the cells around the hero; the load has drawn the view.
void WalkAround(Game& game) {
  game.StepUp();
  game.StepRight();
  game.StepDown();
  game.StepLeft();
}

}  // namespace
}  // namespace tileeng::fuzz

TILEENG_FUZZ_TARGET(bytes) {
  static SavedGameScene scene;
  scene.Reset();
  WriteInput(ScratchDirectory() / "saved" / "1.gsv", bytes);
  Game& game = scene.game;
  scene.Press('1');
  const SlotDialogEnd end = LoadGame(game);
  FUZZ_CHECK(scene.platform.files.CurrentDirectory() == ScratchDirectory());
  if (end != SlotDialogEnd::kDone) {
    FUZZ_CHECK(end == SlotDialogEnd::kFailed);
    FUZZ_CHECK(game.state == scene.newGame);
    return;
  }
  WalkAround(game);
  // The format has no escapes: a text with a line end, comma or quote is saved as it is and
  // reads back as other items. Saving never fails; reading back is checked for the others.
  const GameState loaded = game.state;
  scene.Press('2');
  FUZZ_CHECK(SaveGame(game) == SlotDialogEnd::kDone);
  if (!SurvivesSaving(loaded.armorName) || !SurvivesSaving(loaded.weaponName)) return;
  scene.Press('2');
  FUZZ_CHECK(LoadGame(game) == SlotDialogEnd::kDone);
  FUZZ_CHECK(SameSavedFields(game.state, loaded));
  FUZZ_CHECK(game.state.armorName == loaded.armorName);
  FUZZ_CHECK(game.state.weaponName == loaded.weaponName);
}
