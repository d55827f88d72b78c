// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/web_controls.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pc_keys.h"

namespace tileeng {
namespace {

KeyPress Key(std::string_view name) { return *KeyByName(name); }
uint32_t Bit(PadButton button) { return 1u << static_cast<int>(button); }

// The page reports the whole state of its gamepads each look; only changes are presses, and a
// button held on the gamepad and on the on-screen pad at once is one key.
TEST(WebControls, GamepadStatesBecomePressesAndReleases) {
  WebControls controls;
  ControllerKeys keys;
  controls.Gamepads(Bit(PadButton::Left), 0, 0, 0, false, keys);
  controls.Gamepads(Bit(PadButton::Left), 0, 0, 14'000, false, keys);  // still held: no new key
  controls.TouchButton(PadButton::Left, true, 20'000, false, keys);
  controls.Gamepads(0, 0, 0, 30'000, false, keys);
  keys.Advance(ControllerKeys::kRepeatDelay);  // held on the touch pad: repeats
  controls.TouchButton(PadButton::Left, false, ControllerKeys::kRepeatDelay + 1, false, keys);
  controls.Gamepads(Bit(PadButton::A), -30000, 0, ControllerKeys::kRepeatDelay + 2, false, keys);
  controls.Gamepads(Bit(PadButton::A), -30000, 0, ControllerKeys::kRepeatDelay + 3, false, keys);
  EXPECT_EQ(keys.TakeKeys(), (std::vector<KeyPress>{Key("Left"), Key("Left"), Key("Enter"), Key("Left")}));
}

// The overlay canvas gets the picture with the guide over it, opaque; without the guide the
// picture stays as it was.
TEST(WebControls, OverlayIsThePictureWithTheGuideOverIt) {
  std::vector<uint8_t> frame(size_t{kVisibleBytes} * 4);
  for (size_t i = 0; i < frame.size(); i += 4) {
    frame[i] = 0x80;
    frame[i + 1] = 0x40;
    frame[i + 2] = 0x20;
    frame[i + 3] = 0xFF;
  }
  std::vector<uint8_t> overlay;
  ComposeOverlay(frame.data(), {false, nullptr, {}, nullptr}, overlay);
  EXPECT_EQ(overlay, frame);
  ComposeOverlay(frame.data(), {true, nullptr, {}, nullptr}, overlay);
  ASSERT_EQ(overlay.size(), frame.size());
  int darkened = 0;
  int white = 0;
  for (size_t i = 0; i < overlay.size(); i += 4) {
    EXPECT_EQ(overlay[i + 3], 0xFF);
    darkened += overlay[i] == 0x20 && overlay[i + 1] == 0x10 && overlay[i + 2] == 0x08;
    white += overlay[i] == 0xFF && overlay[i + 1] == 0xFF && overlay[i + 2] == 0xFF;
  }
  EXPECT_GT(darkened, kVisibleBytes / 2);
  EXPECT_GT(white, 1000);
}

}  // namespace
}  // namespace tileeng
