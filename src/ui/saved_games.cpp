#include "ui/screens.h"

#include <string>

#include "assets/game_layout.h"

#include "ui/panel.h"
#include "ui/screen_regions.h"

namespace tileeng {

namespace {

constexpr int kSaveChannel = 1;

std::string ChooseSlot(Keyboard& keyboard) { return WaitForKey(keyboard, {"1", "2", "3", "4", "5"}); }

std::string SlotFileName(const std::string& slotDigit) { return slotDigit + ".gsv"; }

}  // namespace

void SaveGame(Game& game) {
  Display& display = game.platform.display;
  Files& files = game.platform.files;
  const GameState& state = game.state;

  files.ChangeDirectory(layout::kSavedDirectory);
  DrawPanel(display, kDialogBar);
  PrintAt(display, 2, 2, "Select a save slot:");
  PrintAt(display, 3, 2, "1 - 5");
  const std::string slotDigit = ChooseSlot(game.platform.keyboard);

  files.OpenFile(SlotFileName(slotDigit), kSaveChannel, FileMode::Output);
  files.PrintToFile(kSaveChannel, state.viewX);
  files.PrintToFile(kSaveChannel, state.viewY);
  files.PrintToFile(kSaveChannel, state.facing);
  files.PrintToFile(kSaveChannel, state.hp);
  files.PrintToFile(kSaveChannel, state.mp);
  files.PrintToFile(kSaveChannel, state.novecks);
  files.PrintToFile(kSaveChannel, state.experience);
  files.PrintToFile(kSaveChannel, state.armorName);
  files.PrintToFile(kSaveChannel, state.weaponName);
  files.PrintToFile(kSaveChannel, int16_t{0});  // reserved
  files.CloseFile(kSaveChannel);

  DrawPanel(display, kDialogBar);
  PrintAt(display, 2, 2, "Your game has been saved in save slot:");
  PrintAt(display, 3, 2, slotDigit);
  files.ChangeDirectory("..");
  game.platform.keyboard.SleepSeconds(1);
  game.DrawView();
}

void LoadGame(Game& game) {
  Display& display = game.platform.display;
  Files& files = game.platform.files;
  GameState& state = game.state;

  files.ChangeDirectory(layout::kSavedDirectory);
  DrawPanel(display, kDialogBar);
  PrintAt(display, 2, 2, "Which game to load? 1 - 5");
  const std::string slotDigit = ChooseSlot(game.platform.keyboard);

  // Each item goes straight into its field, so a file that ends early leaves the fields read
  // before it already replaced. Nothing is range-checked: the map reads cells outside its
  // grid as blocking water, and a facing outside 1 to 4 only hides the hero until the next step.
  files.OpenFile(SlotFileName(slotDigit), kSaveChannel, FileMode::Input);
  state.viewX = files.ReadIntegerItem(kSaveChannel);
  state.viewY = files.ReadIntegerItem(kSaveChannel);
  state.facing = files.ReadIntegerItem(kSaveChannel);
  state.hp = files.ReadIntegerItem(kSaveChannel);
  state.mp = files.ReadIntegerItem(kSaveChannel);
  state.novecks = files.ReadIntegerItem(kSaveChannel);
  state.experience = files.ReadIntegerItem(kSaveChannel);
  state.armorName = files.ReadTextItem(kSaveChannel);
  state.weaponName = files.ReadTextItem(kSaveChannel);
  [[maybe_unused]] const int16_t reserved = files.ReadIntegerItem(kSaveChannel);
  files.CloseFile(kSaveChannel);
  files.ChangeDirectory("..");

  DrawPanel(display, kDialogBar);
  PrintAt(display, 2, 2, "Loading...");
  game.platform.keyboard.SleepSeconds(1);
  game.DrawView();
}

}  // namespace tileeng
