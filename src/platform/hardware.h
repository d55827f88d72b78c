// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The state of the emulated PC that the game and the backends share: VGA screen memory,
// the DAC palette with its port state, the display mode and the BIOS key queue.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tileeng {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr int kVisibleBytes = kScreenWidth * kScreenHeight;  // 64,000
inline constexpr int kScreenMemoryBytes = 65536;

// One key as the BIOS stores it: ASCII code (0 for an extended key) and scan code (set 1).
struct KeyPress {
  uint8_t ascii = 0;
  uint8_t scan = 0;
  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

// The BIOS keyboard buffer: at most 15 keys, oldest first; a key typed into a full buffer is lost.
class KeyQueue {
 public:
  static constexpr int kCapacity = 15;

  // Records a key going down. Keys with a key text are queued; returns false if it was lost.
  // Every call counts as a key press for the sleep, queued or not.
  bool Press(KeyPress key);
  // A key going down that has no key text (Shift, Ctrl, Alt alone): only counted.
  void PressWithoutText() { ++pressCount_; }
  std::optional<KeyPress> Take();
  // Takes out every queued key that `matches`, oldest first; the others keep their order.
  std::vector<KeyPress> TakeMatching(const std::function<bool(const KeyPress&)>& matches);
  // Takes out the keys from `position` (0 the oldest) to the newest.
  std::vector<KeyPress> TakeFrom(int position);
  bool Empty() const { return size_ == 0; }
  int Size() const { return size_; }
  void Clear() { head_ = size_ = 0; }
  // Number of key presses since power-on; the one-second sleep ends when it changes.
  uint64_t PressCount() const { return pressCount_; }

 private:
  std::array<KeyPress, kCapacity> keys_{};
  int head_ = 0;
  int size_ = 0;
  uint64_t pressCount_ = 0;
};

// The 256-entry DAC: three 6-bit components a colour, with separate read and write
// index/component counters as on the VGA ports 3C7h, 3C8h, 3C9h.
struct Dac {
  std::array<uint8_t, 768> rgb{};  // colour i: rgb[3i] red, rgb[3i+1] green, rgb[3i+2] blue
  uint8_t writeIndex = 0;
  uint8_t writeComponent = 0;
  uint8_t readIndex = 0;
  uint8_t readComponent = 0;
};

struct Hardware {
  std::array<uint8_t, kScreenMemoryBytes> screen{};  // ScreenMemory, segment A000h
  Dac dac;
  bool graphicsMode = false;
  KeyQueue keys;
  // Moves on with every write to the screen or the DAC, so that a backend knows that the
  // picture may have changed without comparing it with the one it showed.
  uint64_t pictureChanges = 0;
  void PictureChanged() { ++pictureChanges; }
};

}  // namespace tileeng
