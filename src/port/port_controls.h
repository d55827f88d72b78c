// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The port's own controls as a backend keeps them: the controller keys (game controllers,
// gamepads, an on-screen pad), the key guide's visibility, and the keys the game's wait takes.
// The backend feeds in its events and the time and puts the keys it is given
// into the key queue; what the overlay shows comes from here.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hardware.h"
#include "platform/machine.h"
#include "platform/pc_keys.h"
#include "port/controller_keys.h"
#include "port/key_guide.h"

namespace tileeng {

class PortControls {
 public:
  ControllerKeys& Keys() { return keys_; }
  const ControllerKeys& Keys() const { return keys_; }

  // The game now waits for `wait` (copied: its texts live only during the call).
  void WaitsFor(const KeyWait& wait) {
    if (wait.world == world_ && std::equal(wait.keys.begin(), wait.keys.end(), waitKeys_.begin(), waitKeys_.end()))
      return;
    waitKeys_.assign(wait.keys.begin(), wait.keys.end());
    world_ = wait.world;
    keys_.Waits(waitKeys_, world_);
  }
  const std::vector<std::string>& WaitKeys() const { return waitKeys_; }
  bool WaitIsWorld() const { return world_; }
  // B gives Esc only into an empty queue while a prompt that takes Esc waits: that prompt then
  // takes it next, and an Esc can never be left over for the world, where it ends the game.
  bool EscTaken(const KeyQueue& queue) const { return !world_ && Takes(kEscKey) && queue.Empty(); }
  bool Takes(std::string_view key) const {
    return std::find(waitKeys_.begin(), waitKeys_.end(), key) != waitKeys_.end();
  }

  void ToggleGuide() {
    guide_.Toggle();
    overlayChanged_ = true;
  }
  void ShowGuideOnFirstStart(Micros now) {
    guide_.ShowOnFirstStart(now);
    overlayChanged_ = true;
  }
  OverlayState Overlay() const { return {guide_.Shown(), &keys_.Picker()}; }

  // Gives the repeats due by `now` and ends the first-start guide when its time is up.
  void Advance(Micros now) {
    keys_.Advance(now);
    if (guide_.Update(now)) overlayChanged_ = true;
  }
  // The next moment Advance has something to do.
  std::optional<Micros> NextDueAt() const {
    const std::optional<Micros> repeat = keys_.NextRepeatAt();
    const std::optional<Micros> guide = guide_.NextChangeAt();
    if (repeat && guide) return std::min(*repeat, *guide);
    return repeat ? repeat : guide;
  }
  // The keys given since the last call, oldest first.
  std::vector<KeyPress> TakeKeys() { return keys_.TakeKeys(); }
  // What the overlay shows changed since the last call.
  bool TakeOverlayChanged() {
    const bool changed = keys_.TakePickerChanged() || overlayChanged_;
    overlayChanged_ = false;
    return changed;
  }

 private:
  ControllerKeys keys_;
  GuideVisibility guide_;
  std::vector<std::string> waitKeys_;
  bool world_ = false;
  bool overlayChanged_ = false;
};

}  // namespace tileeng
