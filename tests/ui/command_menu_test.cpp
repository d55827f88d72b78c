// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "support/screen_text.h"
#include "ui/panel.h"
#include "ui/screens.h"
#include "ui_fixture.h"

namespace tileeng::testing {
namespace {

class CommandMenuTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    view = hardware.screen;
  }
  static bool ShowsMenu(const Hardware& shot) { return TextAt(shot, 23, 27, 6) == "(Q)uit"; }
  std::array<uint8_t, kScreenMemoryBytes> view{};
};

TEST_F(CommandMenuTest, StatsAndCommandsOfANewGame) {
  TypeLater(kSecond, kEnter);
  ShotsAt({kSecond / 2});
  CommandMenu(*game);
  const Hardware& shot = Shot(0);
  const struct {
    int row;
    std::string text;  // from column 27, with the blank cell after it
  } lines[] = {{2, "HP: 12  "},  {3, "MP: 3  "},     {4, " "},          {5, "Novecks: "},      {6, " 200  "},
               {8, "Weapon : "}, {9, "Sword "},      {10, "Armor : "},  {11, "Titanium Vest"}, {13, "Exp. points: "},
               {14, " 0  "},     {18, "(O)ptions "}, {19, "(S)tatus "}, {20, "(L)oad "},       {21, "(M)agic "},
               {22, "(I)tem "},  {23, "(Q)uit "}};
  for (const auto& line : lines)
    EXPECT_EQ(TextAt(shot, line.row, 27, static_cast<int>(line.text.size())), line.text) << "row " << line.row;
  // The panels: stats to x 319, commands to x 318.
  EXPECT_EQ(shot.screen[5 * 320 + 318], kPanelLight);
  EXPECT_EQ(shot.screen[5 * 320 + 319], kPanelDark);
  EXPECT_EQ(shot.screen[132 * 320 + 318], kPanelDark);
  EXPECT_NE(shot.screen[150 * 320 + 319], kPanelDark);
  EXPECT_EQ(hardware.screen, view);  // Enter: the view is back
}

TEST_F(CommandMenuTest, NegativeNumbersTakeTheMinusSignInPlaceOfTheBlank) {
  game->state.hp = -5;
  game->state.novecks = -32768;
  TypeLater(kSecond, kEnter);
  ShotsAt({kSecond / 2});
  CommandMenu(*game);
  EXPECT_EQ(TextAt(Shot(0), 2, 27, 6), "HP:-5 ");
  EXPECT_EQ(TextAt(Shot(0), 6, 27, 7), "-32768 ");
}

TEST_F(CommandMenuTest, UppercaseEscAndArrowsDoNothing) {
  const GameState before = game->state;
  Type({Char('O'), Char('S'), Char('L'), Char('M'), Char('I'), Char('Q'), kEsc, kUp, kDown, kLeft, kRight});
  TypeLater(kSecond, kEnter);
  ShotsAt({kSecond / 2});
  CommandMenu(*game);
  EXPECT_TRUE(ShowsMenu(Shot(0)));
  EXPECT_EQ(TextAt(Shot(0), 2, 2, 18), std::string(18, '?'));  // no info screen or dialog on the left
  EXPECT_EQ(game->state, before);
  EXPECT_EQ(sleeps, 0);
  EXPECT_EQ(hardware.screen, view);
}

TEST_F(CommandMenuTest, InfoScreensReturnToTheRedrawnMenu) {
  const struct {
    char key;
    int titleColumn;
    std::string title;
  } screens[] = {{'i', 12, "Items"}, {'m', 12, "Magic"}, {'o', 11, "Options"}, {'s', 11, "Status"}};
  for (const auto& screen : screens) {
    shots.clear();
    Type({Char(screen.key)});
    TypeLater(kSecond, kEnter);      // leaves the info screen
    TypeLater(2 * kSecond, kEnter);  // leaves the menu
    ShotsAt({kSecond / 2, 3 * kSecond / 2});
    CommandMenu(*game);
    const int length = static_cast<int>(screen.title.size());
    EXPECT_EQ(TextAt(Shot(0), 2, screen.titleColumn, length), screen.title) << screen.key;
    EXPECT_TRUE(ShowsMenu(Shot(0))) << screen.key;
    // Back in the menu: the view is drawn over the info screen, the menu beside it.
    EXPECT_EQ(TextAt(Shot(1), 2, screen.titleColumn, length), std::string(length, '?')) << screen.key;
    EXPECT_TRUE(ShowsMenu(Shot(1))) << screen.key;
    EXPECT_EQ(hardware.screen, view) << screen.key;
  }
}

TEST_F(CommandMenuTest, LoadClosesTheMenuWithTheViewAtTheLoadedPosition) {
  WriteText(Saved() / "2.gsv", " 20 \r\n 25 \r\n 1 \r\n 40 \r\n 8 \r\n 9 \r\n 10 \r\nMail\r\nAxe\r\n 0 \r\n");
  Type({Char('l'), Char('2'), Char('x')});
  CommandMenu(*game);
  EXPECT_EQ(game->state.viewX, 20);
  EXPECT_EQ(game->state.weaponName, "Axe");
  EXPECT_FALSE(ShowsMenu(hardware));
  // The key after the slot belongs to the walking loop.
  ASSERT_EQ(hardware.keys.Size(), 1);
  EXPECT_EQ(hardware.keys.Take()->ascii, 'x');
  // Exactly the view of the loaded state (the hero now faces up).
  const auto after = hardware.screen;
  game->DrawView();
  EXPECT_EQ(hardware.screen, after);
  EXPECT_NE(after, view);
}

TEST_F(CommandMenuTest, ALoadThatDoesNotHappenLeavesTheMenuOpen) {
  const GameState before = game->state;
  // Slot 2 holds no game; Esc closes the prompt.
  for (KeyPress slotKey : {Char('2'), kEsc}) {
    shots.clear();
    Type({Char('l'), slotKey});
    TypeLater(2 * kSecond, kEnter);
    ShotsAt({3 * kSecond / 2});
    CommandMenu(*game);
    EXPECT_TRUE(ShowsMenu(Shot(0))) << slotKey.ascii;
    EXPECT_EQ(TextAt(Shot(0), 2, 2, 25), std::string(25, '?')) << "the view is back under the menu";
    EXPECT_EQ(game->state, before);
    EXPECT_EQ(hardware.screen, view);
  }
}

TEST_F(CommandMenuTest, LoadFromOptionsShowsTheLoadedValuesInTheMenu) {
  WriteText(Saved() / "1.gsv", " 29 \r\n 31 \r\n 2 \r\n 77 \r\n 8 \r\n 9 \r\n 10 \r\nMail\r\nAxe\r\n 0 \r\n");
  Type({Char('o'), Char('l'), Char('1')});
  TypeLater(3 * kSecond, kEnter);  // leaves the Options screen
  TypeLater(4 * kSecond, kEnter);  // leaves the menu
  ShotsAt({2 * kSecond, 7 * kSecond / 2});
  CommandMenu(*game);
  EXPECT_EQ(TextAt(Shot(0), 2, 11, 7), "Options");
  EXPECT_EQ(TextAt(Shot(0), 2, 27, 7), "???????");  // the load redrew the view over the menu
  EXPECT_EQ(TextAt(Shot(1), 2, 27, 7), "HP: 77 ");
  EXPECT_EQ(TextAt(Shot(1), 9, 27, 4), "Axe ");
  EXPECT_EQ(game->state.viewX, 29);
}

TEST_F(CommandMenuTest, DeclinedQuitRedrawsTheViewFirstAndComesBackToTheMenu) {
  Type({Char('q')});
  TypeLater(kSecond, Char('2'));
  TypeLater(2 * kSecond, kEnter);
  ShotsAt({kSecond / 2, 3 * kSecond / 2});
  CommandMenu(*game);
  // The exit question: the view was drawn before it, so the menu below the dialog bar is gone.
  EXPECT_EQ(TextAt(Shot(0), 2, 2, 30), "Are you sure you want to exit?");
  EXPECT_EQ(TextAt(Shot(0), 13, 27, 12), std::string(12, '?'));
  EXPECT_TRUE(ShowsMenu(Shot(1)));
  EXPECT_EQ(TextAt(Shot(1), 2, 2, 24), std::string(24, '?'));
  EXPECT_EQ(game->state.facing, 4);
  EXPECT_EQ(hardware.screen, view);
}

}  // namespace
}  // namespace tileeng::testing
