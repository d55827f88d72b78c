// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Keeps the repeats of a held key out of the queue once the game has consumed its press (an Esc
// that closed a prompt, the key that dismissed a message of the port's own): the game sees that
// key again only when it is pressed anew. Without this, the system's repeat of an Esc held a
// little long at a slot prompt would reach the world and end the game.
#include <algorithm>
#include <vector>

#include "platform/hardware.h"

namespace tileeng {

class ConsumedKeyRepeats {
 public:
  // Whether a key going down may go into the queue; `repeat`: the system's repeat of a key held
  // down, rather than a new press.
  bool Passes(KeyPress key, bool repeat) {
    const auto found = std::find(consumed_.begin(), consumed_.end(), key);
    if (found == consumed_.end()) return true;
    if (repeat) return false;
    consumed_.erase(found);
    return true;
  }
  // The game consumed `key` (Machine::KeyConsumed).
  void Consume(KeyPress key) {
    if (std::find(consumed_.begin(), consumed_.end(), key) == consumed_.end()) consumed_.push_back(key);
  }

 private:
  std::vector<KeyPress> consumed_;  // a few keys at most: each goes at its next new press
};

}  // namespace tileeng
