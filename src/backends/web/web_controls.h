// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The page's controls besides the keyboard: the gamepads the browser sees and the on-screen
// pad of a touch screen, both into one ControllerKeys (the same mapping as the window's game
// controllers), and the picture the overlay canvas shows over the game's.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/machine.h"
#include "port/controller_keys.h"
#include "port/key_guide.h"

namespace tileeng {

class WebControls {
 public:
  // The gamepads as the page polled them: bit i of `buttons` set while PadButton i is held on
  // any of them; the first one's left stick. Only changes reach the keys.
  void Gamepads(uint32_t buttons, int stickX, int stickY, Micros now, bool escTaken, ControllerKeys& keys);
  // A button of the on-screen pad went down or up.
  void TouchButton(PadButton button, bool down, Micros now, bool escTaken, ControllerKeys& keys);

 private:
  std::array<bool, kPadButtonCount> gamepadDown_{};
  std::array<bool, kPadButtonCount> touchDown_{};
  std::optional<PadButton> stick_;
};

// The canvas picture (320 x 200 RGBA bytes) with what `state` shows drawn over it, as RGBA
// bytes for the overlay canvas.
void ComposeOverlay(const uint8_t* frameRgba, const OverlayState& state, std::vector<uint8_t>& rgba);

}  // namespace tileeng
