// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The port's own controls as a backend keeps them: the controller keys (game controllers,
// gamepads, an on-screen pad), the key guide's visibility, the notices, and the keys the game's
// wait takes. The backend feeds in its events, the game's waits and the time and puts the keys
// it is given into the key queue; what the overlay shows comes from here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hardware.h"
#include "platform/machine.h"
#include "platform/pc_keys.h"
#include "port/controller_keys.h"
#include "port/key_guide.h"
#include "port/notice.h"
#include "port/settings_page.h"

namespace tileeng {

class PortControls {
 public:
  // How long the farewell waits before the port says which key ends it.
  static constexpr Micros kFarewellHintAfter = 5'000'000;

  ControllerKeys& Keys() { return keys_; }
  const ControllerKeys& Keys() const { return keys_; }

  // The game now waits for `wait` (copied: its texts live only during the call).
  void WaitsFor(const KeyWait& wait, Micros now);
  const std::vector<std::string>& WaitKeys() const { return waitKeys_; }
  bool WaitIsWorld() const { return world_; }
  bool Takes(std::string_view key) const;
  // B gives Esc only into an empty queue while a prompt that takes Esc waits: that prompt then
  // takes it next, and an Esc can never be left over for the world, where it ends the game.
  bool EscTaken(const KeyQueue& queue) const { return !world_ && Takes(kEscKey) && queue.Empty(); }

  // A notice of the backend's (a screenshot written).
  void Notify(std::string text, Micros now);
  // A letter was typed with Caps Lock on: a capital the waiting game ignores gets a notice.
  void TypedWithCapsLock(char c, Micros now);

  void ToggleGuide() {
    guide_.Toggle();
    overlayChanged_ = true;
  }
  // A key typed while the guide shows closes it and goes no further: a player who presses Esc
  // to be rid of it must not end the game. True when the key was taken so.
  bool CloseGuideForKey() {
    if (!guide_.Shown()) return false;
    ToggleGuide();
    return true;
  }
  bool GuideShown() const { return guide_.Shown(); }
  void ShowGuideOnFirstStart(Micros now) {
    guide_.ShowOnFirstStart(now);
    overlayChanged_ = true;
  }
  OverlayState Overlay() const { return {guide_.Shown(), &keys_.Picker(), notice_.Text(), &settings_}; }

  // The settings page; the backend fills it with its settings and applies the changes.
  SettingsPage& Settings() { return settings_; }
  // The page was opened, closed or changed: the overlay must be drawn again.
  void SettingsChanged() { overlayChanged_ = true; }

  // Gives the repeats due by `now`, ends the first-start guide and the notices whose time is
  // up, and brings the farewell's hint when it is due.
  void Advance(Micros now);
  // The next moment Advance has something to do.
  std::optional<Micros> NextDueAt() const;
  // The keys given since the last call, oldest first.
  std::vector<KeyPress> TakeKeys() { return keys_.TakeKeys(); }
  // What the overlay shows changed since the last call.
  bool TakeOverlayChanged() {
    const bool changed = keys_.TakePickerChanged() || overlayChanged_;
    overlayChanged_ = false;
    return changed;
  }

 private:
  void ShowNotice(std::string text, Micros now, Micros shownFor, bool withWait);

  ControllerKeys keys_;
  GuideVisibility guide_;
  Notice notice_;
  SettingsPage settings_;
  std::vector<std::string> waitKeys_;
  bool world_ = false;
  bool farewell_ = false;
  std::optional<uint8_t> slotsHeld_;
  Micros farewellHintAt_ = -1;
  bool overlayChanged_ = false;
};

// The notice at a slot prompt: which slots hold a saved game (bit n - 1 for slot n).
std::string SlotsHeldNotice(uint8_t slotsHeld);

}  // namespace tileeng
