// SPDX-License-Identifier: GPL-2.0-or-later
#include "port/port_controls.h"

#include <algorithm>
#include <cctype>

namespace tileeng {

// Turns the game's waits and the passing of time into picker updates, notices and key repeats.
// WaitsFor stores a copy of the wait, which Takes and the Caps Lock check then read. Advance does
// what has fallen due, and NextDueAt gives the earliest deadline among the same sources.
void PortControls::WaitsFor(const KeyWait& wait, Micros now) {
  // The same wait reported again must change nothing, or the farewell's delay would start over
  // each time and the slot notice would return.
  if (wait.world == world_ && wait.farewell == farewell_ && wait.slotsHeld == slotsHeld_ &&
      std::equal(wait.keys.begin(), wait.keys.end(), waitKeys_.begin(), waitKeys_.end()))
    return;
  waitKeys_.assign(wait.keys.begin(), wait.keys.end());
  world_ = wait.world;
  farewell_ = wait.farewell;
  slotsHeld_ = wait.slotsHeld;
  keys_.Waits(waitKeys_, world_);
  // Ends the old wait's notice before the slot notice below goes up; the other way round, the new
  // one would be cleared at once.
  if (notice_.WaitEnded()) overlayChanged_ = true;
  farewellHintAt_ = farewell_ ? now + kFarewellHintAfter : -1;
  if (slotsHeld_) ShowNotice(SlotsHeldNotice(*slotsHeld_), now, Notice::kShownFor, true);
}

bool PortControls::Takes(std::string_view key) const {
  return std::find(waitKeys_.begin(), waitKeys_.end(), key) != waitKeys_.end();
}

void PortControls::Notify(std::string text, Micros now) { ShowNotice(std::move(text), now, Notice::kShownFor, false); }

void PortControls::TypedWithCapsLock(char c, Micros now) {
  // The cast keeps a negative char out of isupper, where it is undefined behaviour.
  if (std::isupper(static_cast<unsigned char>(c)) == 0 || waitKeys_.empty() || Takes(std::string(1, c))) return;
  ShowNotice("Caps Lock is on: the game takes lowercase letters", now, Notice::kShownFor, false);
}

void PortControls::ShowNotice(std::string text, Micros now, Micros shownFor, bool withWait) {
  notice_.Show(std::move(text), now, shownFor, withWait);
  overlayChanged_ = true;
}

void PortControls::Advance(Micros now) {
  keys_.Advance(now);
  if (guide_.Update(now)) overlayChanged_ = true;
  if (notice_.Update(now)) overlayChanged_ = true;
  if (farewellHintAt_ >= 0 && now >= farewellHintAt_) {
    // Stays until the program ends: a player who has not found the key by now needs it shown.
    farewellHintAt_ = -1;
    ShowNotice("Enter: end", now, Notice::kUntilReplaced, true);
  }
}

std::optional<Micros> PortControls::NextDueAt() const {
  std::optional<Micros> due;
  for (std::optional<Micros> next : {keys_.NextRepeatAt(), guide_.NextChangeAt(), notice_.NextChangeAt(),
                                     farewellHintAt_ >= 0 ? std::optional<Micros>(farewellHintAt_) : std::nullopt}) {
    if (next && (!due || *next < *due)) due = next;
  }
  return due;
}

std::string SlotsHeldNotice(uint8_t slotsHeld) {
  std::string slots;
  for (int slot = 1; slot <= 5; ++slot) {
    // Bit 0 is slot 1, so a value of 5 gives "1 3".
    if ((slotsHeld >> (slot - 1) & 1) != 0) slots += (slots.empty() ? "" : " ") + std::to_string(slot);
  }
  return slots.empty() ? "No slot holds a saved game yet" : "Saved games in slots: " + slots;
}

}  // namespace tileeng
