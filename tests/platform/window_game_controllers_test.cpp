// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "window/game_controllers.h"

namespace tileeng {
namespace {

// The buttons the port uses, LB and RB among them; the others stay with nothing to do, so that
// the guide can say exactly what works.
TEST(GameControllers, ButtonsThePortUses) {
  struct Case {
    SDL_GameControllerButton button;
    std::optional<PadButton> pad;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::Up},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::Right},
      {SDL_CONTROLLER_BUTTON_A, PadButton::A},
      {SDL_CONTROLLER_BUTTON_B, PadButton::B},
      {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
      {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
      {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
      {SDL_CONTROLLER_BUTTON_X, std::nullopt},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, std::nullopt},
      {SDL_CONTROLLER_BUTTON_GUIDE, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PadButtonOf(c.button), c.pad) << c.button;
}

}  // namespace
}  // namespace tileeng
