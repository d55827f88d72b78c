/*
 * Keeps pressed keys in a ring buffer, oldest first, and counts a press even when the full queue
 * refuses it.
 */
#include "platform/hardware.h"

namespace tileeng {

bool KeyQueue::Press(KeyPress key) {
  ++pressCount_;
  if (size_ == kCapacity) return false;
  keys_[(head_ + size_) % kCapacity] = key;
  ++size_;
  return true;
}

std::optional<KeyPress> KeyQueue::Take() {
  if (size_ == 0) return std::nullopt;
  KeyPress key = keys_[head_];
  head_ = (head_ + 1) % kCapacity;
  --size_;
  return key;
}

}  // namespace tileeng
