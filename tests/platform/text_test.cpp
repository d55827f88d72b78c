// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "platform/display.h"
#include "platform/font8x8.h"
#include "platform/locations.h"
#include "platform/runtime_error.h"
#include "support/fake_machine.h"
#include "support/screen_text.h"

namespace tileeng {
namespace {

// Checks text output on the 320x200 screen, a grid of 25 rows and 40 columns of 8x8 cells counted
// from 1. Display draws into the fixture's Hardware; the helpers read the pixels back as
// characters or as plain colour, and ExpectCursor checks where the next item would go. The last
// argument of PrintText asks for a line feed after the text. The tests centre on the edges: the
// last column, the last rows and the scrolling between them.
class TextTest : public ::testing::Test {
 protected:
  bool CellShows(int row, int column, char c) const {
    return testing::CellShows(hardware.screen, row, column, static_cast<unsigned char>(c));
  }
  bool RowShows(int row, int column, const std::string& text) const {
    return testing::TextAt(hardware.screen, row, column, static_cast<int>(text.size())) == text;
  }
  // Whether every pixel of the cell still has `colour`.
  bool CellIs(int row, int column, uint8_t colour) const {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // Rows and columns start at 1 but pixels at 0, hence the - 1.
        if (Pixel(8 * (column - 1) + x, 8 * (row - 1) + y) != colour) return false;
      }
    }
    return true;
  }
  uint8_t Pixel(int x, int y) const { return hardware.screen[y * kScreenWidth + x]; }
  void ExpectCursor(int row, int column) const {
    EXPECT_EQ(display.CursorRow(), row);
    EXPECT_EQ(display.CursorColumn(), column);
  }

  // Must come before machine and display, which are constructed from it in declaration order.
  Hardware hardware;
  testing::FakeMachine machine{hardware};
  Display display{hardware, machine};
};

TEST_F(TextTest, CharactersSitOnBlackCellsOverAColouredPanel) {
  display.FillBox(0, 0, 319, 199, 4);
  display.SetTextCursor(3, 3);
  display.PrintText("A!", false);
  EXPECT_TRUE(RowShows(3, 3, "A!"));
  EXPECT_TRUE(CellIs(3, 2, 4));
  EXPECT_TRUE(CellIs(3, 5, 4));
  ExpectCursor(3, 5);
}

TEST_F(TextTest, ItemThatDoesNotFitStartsOnTheNextLine) {
  display.SetTextCursor(5, 38);
  display.PrintText("abc", false);  // 3 columns left: fits, ends in column 41
  EXPECT_TRUE(RowShows(5, 38, "abc"));
  // Column 41 means the row is full: printing can leave the cursor there, though SetTextCursor
  // refuses it.
  ExpectCursor(5, 41);

  display.SetTextCursor(7, 38);
  // Four characters from column 38 would need column 41, so the whole item moves down and cells 38
  // to 40 stay untouched.
  display.PrintText("abcd", false);
  EXPECT_TRUE(RowShows(8, 1, "abcd"));
  EXPECT_TRUE(CellIs(7, 38, 0));
  ExpectCursor(8, 5);
}

TEST_F(TextTest, OverlongItemAtColumnOneWrapsAtColumn41) {
  const std::string text(45, 'x');
  display.SetTextCursor(2, 1);
  // A fresh line would not help an item longer than 40 columns, so it is split: 40 characters on
  // row 2 and 5 on row 3.
  display.PrintText(text, false);
  EXPECT_TRUE(RowShows(2, 1, std::string(40, 'x')));
  EXPECT_TRUE(RowShows(3, 1, "xxxxx"));
  ExpectCursor(3, 6);
}

TEST_F(TextTest, FullLineThenNewlineMovesDownOneRow) {
  display.SetTextCursor(4, 1);
  display.PrintText(std::string(40, 'y'), true);
  // The full row must not wrap by itself before the line feed, or the cursor would be on row 6.
  ExpectCursor(5, 1);
  display.PrintText("next", false);
  EXPECT_TRUE(RowShows(5, 1, "next"));
}

TEST_F(TextTest, EmptyTextWithNewlineOnlyFeedsALine) {
  display.FillBox(0, 0, 319, 199, 6);
  display.SetTextCursor(4, 10);
  display.PrintText("", true);
  ExpectCursor(5, 1);
  display.PrintText("", false);
  ExpectCursor(5, 1);
  EXPECT_TRUE(CellIs(4, 10, 6));
}

TEST_F(TextTest, LabelAndNumberShareARow) {
  display.SetTextCursor(6, 2);
  display.PrintText("HP:", false);
  display.PrintNumber(12);
  // A number is printed with a space on either side and then a line feed, so 12 takes four
  // columns.
  EXPECT_TRUE(RowShows(6, 2, "HP: 12 "));
  ExpectCursor(7, 1);
}

TEST_F(TextTest, NumberAtColumn38WrapsWhole) {
  display.FillBox(0, 0, 319, 199, 6);
  display.SetTextCursor(5, 38);
  display.PrintNumber(12);
  EXPECT_TRUE(CellIs(5, 38, 6));
  EXPECT_TRUE(RowShows(6, 1, " 12 "));
  ExpectCursor(7, 1);
}

TEST_F(TextTest, LineFeedOnRow24ScrollsTheWindowButNotRow25) {
  display.SetTextCursor(1, 1);
  display.PrintText("top", false);
  display.SetTextCursor(2, 1);
  display.PrintText("second", false);
  display.SetTextCursor(25, 1);
  display.PrintText("status", false);
  display.SetTextCursor(24, 1);
  // The line feed moves rows 2 to 24 up by one and blanks row 24, where the cursor stays. Row 25
  // lies outside this window and keeps its text.
  display.PrintText("last", true);

  EXPECT_TRUE(RowShows(1, 1, "second"));
  EXPECT_TRUE(RowShows(23, 1, "last"));
  for (int column = 1; column <= 40; ++column) EXPECT_TRUE(CellIs(24, column, 0));
  EXPECT_TRUE(RowShows(25, 1, "status"));
  ExpectCursor(24, 1);
}

TEST_F(TextTest, LineFeedOnRow25ScrollsLikeRow24) {
  display.SetTextCursor(24, 1);
  display.PrintText("window", false);
  display.SetTextCursor(25, 1);
  display.PrintText("below", true);
  EXPECT_TRUE(RowShows(23, 1, "window"));
  EXPECT_TRUE(RowShows(25, 1, "below"));
  // The cursor leaves row 25 for row 24, so the next item does not overwrite "below".
  ExpectCursor(24, 1);
}

TEST_F(TextTest, CursorOutsideTheGridIsRefused) {
  const int bad[][2] = {{0, 1}, {26, 1}, {1, 0}, {1, 41}, {-1, -1}};
  for (const auto& b : bad) {
    try {
      display.SetTextCursor(b[0], b[1]);
      // Reached only if no error was thrown; the loop then goes on to the other positions.
      ADD_FAILURE() << b[0] << "," << b[1];
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code(), kIllegalFunctionCall);
      EXPECT_EQ(e.where().offset, loc::kSetTextCursor.offset);
      EXPECT_EQ(e.where().segment, loc::kSetTextCursor.segment);
    }
  }
  display.SetTextCursor(25, 40);
  ExpectCursor(25, 40);
}

}  // namespace
}  // namespace tileeng
