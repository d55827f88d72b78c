// SPDX-License-Identifier: GPL-2.0-or-later
#include <string>
#include <string_view>

#include "assets/game_layout.h"
#include "core/game.h"
#include "core/world_map.h"
#include "ui/panel.h"
#include "ui/screen_regions.h"
#include "ui/screens.h"

namespace tileeng {

namespace {

constexpr int kSaveChannel = 1;
// The largest slot the game reads. The longest save it can write, two names of 32,767
// characters and eight numbers, takes under 66 kB.
constexpr size_t kMaxSlotBytes = size_t{128} << 10;

std::string SlotFileName(const std::string& slotDigit) { return slotDigit + ".gsv"; }

// A slot digit, or Esc to close the dialog. A machine that hears the game's waits learns which
// slots hold a game, for the port to say.
std::string ChooseSlot(Game& game) {
  Keyboard& keyboard = game.platform.keyboard;
  KeyWait slotPrompt;
  if (keyboard.WaitsHeard()) {
    slotPrompt.slotsHeld = 0;
    for (int slot = 1; slot <= 5; ++slot) {
      if (game.platform.files.HasFile(SlotFileName(std::to_string(slot))))
        slotPrompt.slotsHeld = static_cast<uint8_t>(*slotPrompt.slotsHeld | 1 << (slot - 1));
    }
  }
  return WaitForKey(keyboard, {"1", "2", "3", "4", "5", kEscKey}, slotPrompt);
}

// The whole view, and so every cell that a step tests, inside the map's grid: an origin off
// it would show only water where no step works, so such a slot is refused, not clamped.
bool OriginOnTheMap(const GameState& state) {
  return state.viewX >= kMapFirstIndex && state.viewX <= kMapLastIndex - (kViewColumns - 1) &&
         state.viewY >= kMapFirstIndex && state.viewY <= kMapLastIndex - (kViewRows - 1);
}

// Esc at the slot prompt: back out of "saved" and show the view again; no file was touched.
SlotDialogEnd CloseDialog(Game& game) {
  game.platform.files.ChangeDirectory("..");
  game.DrawView();
  return SlotDialogEnd::kClosed;
}

// A slot that could not be written or read: the file is let go (a half-written save never
// replaces the slot), the message stays for a second, and the game goes on as it was.
SlotDialogEnd Refuse(Game& game, std::string_view message) {
  Files& files = game.platform.files;
  files.AbandonFile(kSaveChannel);
  files.ChangeDirectory("..");
  DrawPanel(game.platform.display, kDialogBar);
  PrintAt(game.platform.display, 2, 2, message);
  game.platform.keyboard.SleepSecondsConsumingKey(1);  // a key that dismisses it does nothing more
  game.DrawView();
  return SlotDialogEnd::kFailed;
}

}  // namespace

SlotDialogEnd SaveGame(Game& game) {
  Display& display = game.platform.display;
  Files& files = game.platform.files;
  const GameState& state = game.state;

  files.ChangeDirectory(layout::kSavedDirectory);
  DrawPanel(display, kDialogBar);
  PrintAt(display, 2, 2, "Select a save slot:");
  PrintAt(display, 3, 2, "1 - 5");
  const std::string slotDigit = ChooseSlot(game);
  if (slotDigit == kEscKey) return CloseDialog(game);

  try {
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
  } catch (const RuntimeError&) {
    return Refuse(game, "The game could not be saved.");
  }

  DrawPanel(display, kDialogBar);
  PrintAt(display, 2, 2, "Your game has been saved in save slot:");
  PrintAt(display, 3, 2, slotDigit);
  files.ChangeDirectory("..");
  game.platform.keyboard.SleepSeconds(1);
  game.DrawView();
  return SlotDialogEnd::kDone;
}

SlotDialogEnd LoadGame(Game& game) {
  Display& display = game.platform.display;
  Files& files = game.platform.files;

  files.ChangeDirectory(layout::kSavedDirectory);
  DrawPanel(display, kDialogBar);
  PrintAt(display, 2, 2, "Which game to load? 1 - 5");
  const std::string slotDigit = ChooseSlot(game);
  if (slotDigit == kEscKey) return CloseDialog(game);

  // The items go into a copy, which becomes the game only when all ten were read and the
  // origin is on the map. Nothing else is range-checked: a facing outside 1 to 4 only hides the
  // hero until the next step.
  GameState loaded = game.state;
  try {
    files.OpenFile(SlotFileName(slotDigit), kSaveChannel, FileMode::Input, kMaxSlotBytes);
    loaded.viewX = files.ReadIntegerItem(kSaveChannel);
    loaded.viewY = files.ReadIntegerItem(kSaveChannel);
    loaded.facing = files.ReadIntegerItem(kSaveChannel);
    loaded.hp = files.ReadIntegerItem(kSaveChannel);
    loaded.mp = files.ReadIntegerItem(kSaveChannel);
    loaded.novecks = files.ReadIntegerItem(kSaveChannel);
    loaded.experience = files.ReadIntegerItem(kSaveChannel);
    loaded.armorName = files.ReadTextItem(kSaveChannel);
    loaded.weaponName = files.ReadTextItem(kSaveChannel);
    [[maybe_unused]] const int16_t reserved = files.ReadIntegerItem(kSaveChannel);
    files.CloseFile(kSaveChannel);
  } catch (const RuntimeError& error) {
    return Refuse(game, "Slot " + slotDigit + (error.code() == kFileNotFound ? " is empty." : " cannot be read."));
  }
  if (!OriginOnTheMap(loaded)) return Refuse(game, "Slot " + slotDigit + " cannot be read.");
  game.state = std::move(loaded);
  files.ChangeDirectory("..");

  DrawPanel(display, kDialogBar);
  PrintAt(display, 2, 2, "Loading...");
  game.platform.keyboard.SleepSeconds(1);
  game.DrawView();
  return SlotDialogEnd::kDone;
}

}  // namespace tileeng
