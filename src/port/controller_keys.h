// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A game controller (or the browser's on-screen pad) as PC keys. The directions give the arrow
// keys with the PC keyboard's typematic repeat, so that holding one walks as a held key does;
// A and Start give Enter, LB "s" and RB "l"; B gives Esc only where the game's prompt takes
// Esc, so no button ends the game from the world; Y and Back open the key picker for the keys a
// controller lacks. At a prompt that takes only digits (the slot prompts, the exit questions)
// the picker opens by itself once a controller has been used: left and right choose the digit,
// A presses it.
// Pure: fed button changes, the game's waits and the time, it hands out the keys to put into
// the key queue.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/hardware.h"
#include "platform/machine.h"
#include "port/key_picker.h"

namespace tileeng {

// New buttons go at the end: the browser page reports them by their place.
enum class PadButton : uint8_t { Up, Down, Left, Right, A, B, Y, Start, Back, LeftShoulder, RightShoulder };
inline constexpr int kPadButtonCount = 11;
// The stick's dead zone, in percent of its travel, unless the player sets another.
inline constexpr int kDefaultDeadZone = 25;

class ControllerKeys {
 public:
  // The PC keyboard's power-on typematic setting: the first repeat after 500 ms, then 10.9 a
  // second.
  static constexpr Micros kRepeatDelay = 500'000;
  static constexpr Micros kRepeatInterval = 91'743;
  // A machine that was held up longer than this many repeats catches up no further: the key
  // queue could not take more.
  static constexpr int kMostRepeatsAtOnce = KeyQueue::kCapacity;

  // The game now waits for `keys` (see KeyWait); no keys: the game is busy for a moment and
  // the picker stays as it is.
  void Waits(std::span<const std::string> keys, bool world);

  // A button went down at `at`. `escTaken`: an Esc given now would be taken by the game's
  // prompt (it takes Esc and nothing is queued before it). The same button held from two
  // sources (D-pad and stick) counts once.
  void Press(PadButton button, Micros at, bool escTaken);
  void Release(PadButton button);
  // A source that reports each button as held or not (a controller, the page's gamepads, the
  // on-screen pad): `isDown` is that source's state of `button`; only a change presses or
  // releases it.
  void Set(bool& isDown, PadButton button, bool down, Micros now, bool escTaken);
  // A source's left stick at (x, y): `stick` is the direction it holds (see StickDirection);
  // a new direction is pressed and the one it left released.
  void MoveStick(std::optional<PadButton>& stick, int x, int y, Micros now, bool escTaken);
  // The stick's dead zone, in percent of its travel (see StickDirection).
  void SetDeadZone(int percent) { deadZone_ = percent; }
  // Gives the repeats of the held direction that are due by `now`.
  void Advance(Micros now);
  // When the next repeat is due; nothing when no direction repeats.
  std::optional<Micros> NextRepeatAt() const;

  // The keys given since the last call, oldest first.
  std::vector<KeyPress> TakeKeys();
  const KeyPicker& Picker() const { return picker_; }
  // The picker was opened, closed or moved since the last call: the overlay must be drawn again.
  bool TakePickerChanged();

 private:
  static bool IsDirection(PadButton button) { return button <= PadButton::Right; }
  void Direction(PadButton button);
  void Give(KeyPress key) { keys_.push_back(key); }
  void ShowPicker(bool shown);

  std::array<int, kPadButtonCount> held_{};
  std::optional<PadButton> repeating_;
  Micros nextRepeat_ = 0;
  KeyPicker picker_;
  bool pickerChanged_ = false;
  bool used_ = false;    // a button was pressed since the start
  bool escByB_ = false;  // the waiting prompt takes Esc, which B gives
  bool choicePrompt_ = false;
  int deadZone_ = kDefaultDeadZone;
  std::vector<KeyPress> keys_;
};

// The left stick as one direction: the axis that leans furthest decides. A direction is taken
// past `deadZone` percent of the travel and kept until the stick comes back within three fifths
// of that, so that a stick resting near the threshold does not chatter. Axes run from -32768 to
// 32767, y downwards.
std::optional<PadButton> StickDirection(int x, int y, std::optional<PadButton> current,
                                        int deadZone = kDefaultDeadZone);

}  // namespace tileeng
