// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/screens.h"

#include <gtest/gtest.h>

#include "support/screen_text.h"
#include "ui_fixture.h"

namespace tileeng::testing {
namespace {

using ScreensTest = UiTest;

// Drives three main-loop passes with scripted keys: a save to slot 2, a load from it, and a menu
// that a later Enter closes.
TEST_F(ScreensTest, WalkingLoopKeysOpenTheSaveAndLoadDialogsAndTheMenu) {
  Type({Char('s'), Char('2')});
  game->MainLoopPass();
  EXPECT_EQ(ReadFileText(Saved() / "2.gsv").substr(0, 6), " 27 \r\n");

  // These values differ from the saved ones, so viewX 33 must come from this file.
  WriteText(Saved() / "2.gsv", " 33 \r\n 30 \r\n 4 \r\n 12 \r\n 3 \r\n 200 \r\n 0 \r\nA\r\nB\r\n 0 \r\n");
  Type({Char('l'), Char('2')});
  game->MainLoopPass();
  EXPECT_EQ(game->state.viewX, 33);

  // The second Enter arrives after the half-second shot, which therefore catches the menu open.
  Type({kEnter});
  TypeLater(kSecond, kEnter);
  ShotsAt({kSecond / 2});
  game->MainLoopPass();
  EXPECT_EQ(TextAt(Shot(0), 9, 27, 1), "B");
  EXPECT_EQ(game->state.redrawPending, 0);
}

}  // namespace
}  // namespace tileeng::testing
