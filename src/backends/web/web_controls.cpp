// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/web_controls.h"

#include "platform/hardware.h"

namespace tileeng {

void WebControls::Gamepads(uint32_t buttons, int stickX, int stickY, Micros now, bool escTaken, ControllerKeys& keys) {
  for (int i = 0; i < kPadButtonCount; ++i) {
    // Every button is passed on, held or not: buttons = 5 gives PadButtons 0 and 2 as down and the
    // rest as up.
    keys.Set(gamepadDown_[i], static_cast<PadButton>(i), (buttons >> i & 1) != 0, now, escTaken);
  }
  keys.MoveStick(stick_, stickX, stickY, now, escTaken);
}

void WebControls::TouchButton(PadButton button, bool down, Micros now, bool escTaken, ControllerKeys& keys) {
  // Touch state is held apart from gamepadDown_. The index is not checked here, so the caller must
  // pass a button below kPadButtonCount.
  keys.Set(touchDown_[static_cast<int>(button)], button, down, now, escTaken);
}

void ComposeOverlay(const uint8_t* frameRgba, const OverlayState& state, std::vector<uint8_t>& rgba) {
  std::vector<uint32_t> words(kVisibleBytes);
  for (size_t i = 0; i < words.size(); ++i) {
    const uint8_t* pixel = frameRgba + 4 * i;
    // Packs the pixel as 0x00RRGGBB, dropping alpha: bytes 18, 52, 86 become 0x123456.
    words[i] = uint32_t{pixel[0]} << 16 | uint32_t{pixel[1]} << 8 | pixel[2];
  }
  DrawOverlay({words.data(), kScreenWidth, kScreenWidth, kScreenHeight}, {0, 0, kScreenWidth, kScreenHeight}, state,
              GuideHost::Browser);
  rgba.resize(words.size() * 4);
  for (size_t i = 0; i < words.size(); ++i) {
    rgba[4 * i] = static_cast<uint8_t>(words[i] >> 16);
    rgba[4 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
    rgba[4 * i + 2] = static_cast<uint8_t>(words[i]);
    // Opaque everywhere, since the result already contains the game's picture: the overlay canvas
    // covers the one below rather than blending with it.
    rgba[4 * i + 3] = 0xFF;
  }
}

}  // namespace tileeng
