// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "support/screen_text.h"
#include "ui/screens.h"
#include "ui_fixture.h"

namespace tileeng::testing {
namespace {

// Drives the Items, Magic, Options and Status screens with scripted keys and reads back what they
// draw. Each test queues its keys and asks for screen shots at chosen times before it calls the
// screen, because the call returns only once a key has closed it. The shots therefore show the
// screen while it was open, and the hardware screen afterwards shows what it left behind. The
// picture kept at set-up is the reference for a view that was fully redrawn.
class InfoScreenTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The base set-up has to run first: the snapshot is of the screen that it leaves.
    view = hardware.screen;
  }
  std::array<uint8_t, kScreenMemoryBytes> view{};
};

TEST_F(InfoScreenTest, ItemsScreenIgnoresEverythingButOneAndEnter) {
  // None of these keys may close the screen or use the radio: the shot at half a second still
  // finds the list, and no sleep is counted.
  Type({Char('I'), kEsc, Char('2'), Char('r'), kUp, Char(' ')});
  TypeLater(kSecond, kEnter);
  ShotsAt({kSecond / 2});
  ItemsScreen(*game);
  EXPECT_EQ(TextAt(Shot(0), 2, 12, 5), "Items");
  EXPECT_EQ(TextAt(Shot(0), 4, 2, 9), "1.) Radio");
  EXPECT_EQ(TextAt(Shot(0), 23, 2, 24), std::string(24, ' '));  // message bar, empty
  EXPECT_EQ(sleeps, 0);
  EXPECT_EQ(hardware.screen, view);  // Enter redrew the view
  EXPECT_TRUE(hardware.keys.Empty());
}

TEST_F(InfoScreenTest, RadioUsedShowsForOneSecondEachTime) {
  Type({Char('1')});
  TypeLater(3 * kSecond, Char('1'));
  TypeLater(6 * kSecond, kEnter);
  // Each use shows its message for one second, so 0.5 s and 3.5 s fall inside the messages begun
  // at 0 s and 3 s, while 2 s and 5 s fall after them.
  ShotsAt({kSecond / 2, 2 * kSecond, 3 * kSecond + kSecond / 2, 5 * kSecond});
  ItemsScreen(*game);
  for (size_t i : {0u, 2u}) {
    EXPECT_EQ(TextAt(Shot(i), 23, 8, 12), " Radio Used ") << "shot " << i;
    EXPECT_EQ(TextAt(Shot(i), 2, 12, 5), "Items") << "shot " << i;
  }
  for (size_t i : {1u, 3u}) {
    EXPECT_EQ(TextAt(Shot(i), 23, 8, 12), std::string(12, ' ')) << "shot " << i;
    EXPECT_EQ(TextAt(Shot(i), 4, 2, 9), "1.) Radio") << "shot " << i;
  }
  EXPECT_EQ(sleeps, 2);
  EXPECT_EQ(hardware.screen, view);
}

TEST_F(InfoScreenTest, MagicScreenListsEightEmptySpellsUntilEnter) {
  Type({Char('1'), kEsc, Char('M'), Char('m')});
  TypeLater(kSecond, kEnter);
  ShotsAt({kSecond / 2});
  MagicScreen(*game);
  const Hardware& shot = Shot(0);
  EXPECT_EQ(TextAt(shot, 2, 11, 7), " Magic ");
  // Slot 1 stands on row 4 and slot 8 on row 11. The ninth cell checks the blank behind the word.
  for (int slot = 1; slot <= 8; ++slot) EXPECT_EQ(TextAt(shot, 3 + slot, 2, 9), std::to_string(slot) + ".) None ");
  EXPECT_EQ(TextAt(shot, 13, 2, 21), "No magic is currently");
  EXPECT_EQ(TextAt(shot, 14, 2, 11), "programmed.");
  EXPECT_EQ(TextAt(shot, 23, 2, 10), "??????????");  // no message bar: the view shows there
  EXPECT_EQ(hardware.screen, view);
}

TEST_F(InfoScreenTest, OptionsScreenIgnoresTheDigitsAndUppercase) {
  // The digits are offered on the screen yet change nothing. An uppercase S or L taken as a
  // command would open a slot dialog over the text checked below.
  Type({Char('1'), Char('2'), Char('3'), Char('4'), Char('S'), Char('L'), kEsc});
  TypeLater(kSecond, kEnter);
  ShotsAt({kSecond / 2});
  OptionsScreen(*game);
  const Hardware& shot = Shot(0);
  EXPECT_EQ(TextAt(shot, 2, 10, 9), " Options ");
  const struct {
    int row;
    std::string text;
  } lines[] = {{4, "(S)ave Game"},          {5, "(L)oad Game"},
               {7, "1.) Turn music ON"},    {8, "2.) Turn music OFF"},
               {10, "3.) Turn sound ON"},   {11, "4.) Turn sound OFF"},
               {13, "The sound and music"}, {14, "features are currently"},
               {15, "unavailable."}};
  for (const auto& line : lines) EXPECT_EQ(TextAt(shot, line.row, 2, static_cast<int>(line.text.size())), line.text);
  EXPECT_EQ(sleeps, 0);
  EXPECT_TRUE(std::filesystem::is_empty(Saved()));
  EXPECT_EQ(hardware.screen, view);
}

TEST_F(InfoScreenTest, OptionsLoadAndSaveComeBackToTheOptionsScreen) {
  WriteText(Saved() / "4.gsv", " 27 \r\n 30 \r\n 4 \r\n 77 \r\n 3 \r\n 200 \r\n 0 \r\nRags\r\nStick\r\n 0 \r\n");
  Type({Char('l'), Char('4')});
  TypeLater(3 * kSecond, Char('s'));
  TypeLater(4 * kSecond, Char('5'));
  TypeLater(7 * kSecond, kEnter);
  // By 2 s the load from slot 4 and its message are over, and by 6 s the save begun at 4 s is too,
  // so both shots must find the Options screen again.
  ShotsAt({2 * kSecond, 6 * kSecond});
  OptionsScreen(*game);
  for (size_t i : {0u, 1u}) {
    EXPECT_EQ(TextAt(Shot(i), 2, 11, 7), "Options") << "shot " << i;
    EXPECT_EQ(TextAt(Shot(i), 4, 2, 11), "(S)ave Game") << "shot " << i;
  }
  EXPECT_EQ(game->state.hp, 77);
  // Slot 5 can equal slot 4 byte for byte because the prepared file already has the layout that a
  // save writes, with a blank on both sides of each number.
  EXPECT_EQ(ReadFileText(Saved() / "5.gsv"), ReadFileText(Saved() / "4.gsv"));
  EXPECT_EQ(sleeps, 2);
}

TEST_F(InfoScreenTest, OptionsComeBackAfterAnEmptySlotAndAfterEsc) {
  Type({Char('l'), Char('3')});
  TypeLater(2 * kSecond, Char('s'));
  TypeLater(2 * kSecond, kEsc);
  TypeLater(3 * kSecond, kEnter);
  // The shots catch the message about slot 3, the screen after that message, and the screen after
  // Esc closed the save prompt at 2 s.
  ShotsAt({kSecond / 2, 3 * kSecond / 2, 5 * kSecond / 2});
  OptionsScreen(*game);
  EXPECT_EQ(TextAt(Shot(0), 2, 2, 16), "Slot 3 is empty.");
  for (size_t i : {1u, 2u}) EXPECT_EQ(TextAt(Shot(i), 2, 11, 7), "Options") << "shot " << i;
  EXPECT_TRUE(std::filesystem::is_empty(Saved()));
  // Only the empty slot sleeps; closing the prompt with Esc shows no message.
  EXPECT_EQ(sleeps, 1);
  EXPECT_EQ(hardware.screen, view);
}

TEST_F(InfoScreenTest, StatusScreenShowsLabelsWithValuesOnTheirRows) {
  // A negative number puts its minus sign where a positive one has a blank, hence "HP:-5 " beside
  // "MP: 3 ".
  game->state.hp = -5;
  Type({Char('x'), kEsc, Char('S')});
  TypeLater(kSecond, kEnter);
  ShotsAt({kSecond / 2});
  StatusScreen(*game);
  const Hardware& shot = Shot(0);
  EXPECT_EQ(TextAt(shot, 2, 10, 8), " Status ");
  const struct {
    int row;
    std::string text;
  } lines[] = {{4, "HP:-5 "},
               {5, "MP: 3 "},
               {7, "Weapon:Sword "},
               {8, "Armor:Titanium Vest "},
               {10, "Level: 0 "},
               {12, "Items Carried: 0 "},
               {13, "Item Space Left: 0 "},
               {15, "Experience Points: 0 "}};
  for (const auto& line : lines) EXPECT_EQ(TextAt(shot, line.row, 2, static_cast<int>(line.text.size())), line.text);
  EXPECT_EQ(hardware.screen, view);
}

}  // namespace
}  // namespace tileeng::testing
