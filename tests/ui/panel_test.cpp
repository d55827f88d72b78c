// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/panel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/runtime_error.h"
#include "support/fake_machine.h"

namespace tileeng {
namespace {

using testing::FakeMachine;

// Checks panel drawing pixel by pixel, the cursor after labels are printed, and the prompt that
// waits for one of a set of keys. The panel tests start from a screen filled with this colour,
// which none of the fills used here produces, so a pixel that was left alone can be told from a
// drawn one. The key tests build their own hardware, machine and keyboard, feed keys by time or
// straight into the queue, and then look at the answer, at the keys left over and at what the
// machine was told.
constexpr uint8_t kBackground = 77;

class PanelTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the display is ready to use. The fill covers
  // the visible 320 x 200 pixels.
  PanelTest() {
    display.SetGraphicsMode();
    display.FillBox(0, 0, 319, 199, kBackground);
  }
  // Rows follow one another at 320 bytes each: (319, 1) is byte 1 * 320 + 319 = 639.
  uint8_t At(int x, int y) const { return hardware.screen[y * 320 + x]; }
  // Every pixel of the inclusive box has `colour`.
  ::testing::AssertionResult BoxIs(int x1, int y1, int x2, int y2, int colour) const {
    // Stops at the first pixel that differs, going row by row, and reports its place. The value is
    // cast to int for the message because a uint8_t would print as a character. A box with its
    // corners reversed would pass without looking at any pixel.
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (At(x, y) != colour)
          return ::testing::AssertionFailure()
                 << "(" << x << ", " << y << ") is " << int(At(x, y)) << ", not " << colour;
    return ::testing::AssertionSuccess();
  }

  // The machine and the display are constructed from the hardware, so it must stay declared before
  // them.
  Hardware hardware;
  FakeMachine machine{hardware};
  Display display{hardware, machine};
};

TEST_F(PanelTest, DialogBarOutlineCornersAndInterior) {
  // The first braces hold the left, top, right and bottom edges, all inclusive; the second hold
  // the outline style, the border width and the fill.
  DrawPanel(display, {1, 1, 319, 70}, {kRaisedOutline, 0, 0});
  EXPECT_TRUE(BoxIs(1, 1, 318, 1, kPanelLight));  // top, up to the right corner
  EXPECT_EQ(At(319, 1), kPanelDark);              // the right edge is drawn after the top
  EXPECT_TRUE(BoxIs(1, 1, 1, 69, kPanelLight));   // left edge
  EXPECT_EQ(At(1, 70), kPanelDark);               // the bottom edge is drawn after the left
  EXPECT_TRUE(BoxIs(319, 1, 319, 70, kPanelDark));
  EXPECT_TRUE(BoxIs(1, 70, 319, 70, kPanelDark));
  EXPECT_TRUE(BoxIs(2, 2, 318, 69, 0));
  // Nothing outside the rectangle.
  EXPECT_TRUE(BoxIs(0, 0, 319, 0, kBackground));
  // Column 0 and row 71 lie directly beside the panel, so an edge drawn one pixel too far would
  // show here.
  EXPECT_TRUE(BoxIs(0, 0, 0, 199, kBackground));
  EXPECT_TRUE(BoxIs(1, 71, 319, 71, kBackground));
}

TEST_F(PanelTest, StyleTwoSwapsTheOutlineColours) {
  // Only the colours trade places. The drawing order stays, so the right and bottom edges still
  // own the corners (319, 1) and (1, 70).
  DrawPanel(display, {1, 1, 319, 70}, {kSunkenOutline, 0, 0});
  EXPECT_TRUE(BoxIs(1, 1, 318, 1, kPanelDark));
  EXPECT_TRUE(BoxIs(1, 1, 1, 69, kPanelDark));
  EXPECT_EQ(At(319, 1), kPanelLight);
  EXPECT_EQ(At(1, 70), kPanelLight);
  EXPECT_TRUE(BoxIs(319, 1, 319, 70, kPanelLight));
  EXPECT_TRUE(BoxIs(1, 70, 319, 70, kPanelLight));
  EXPECT_TRUE(BoxIs(2, 2, 318, 69, 0));
}

TEST_F(PanelTest, OtherStylesDrawNoOutlineButStillFill) {
  for (int16_t style : {int16_t{0}, int16_t{3}, int16_t{-1}}) {
    // Painted again for each style, since the fill of the style before would otherwise still be
    // there to satisfy the last check.
    display.FillBox(0, 0, 319, 199, kBackground);
    DrawPanel(display, {10, 20, 60, 50}, {style, 0, 5});
    EXPECT_TRUE(BoxIs(10, 20, 60, 20, kBackground)) << "style " << style;
    EXPECT_TRUE(BoxIs(10, 20, 10, 50, kBackground)) << "style " << style;
    EXPECT_TRUE(BoxIs(60, 20, 60, 50, kBackground)) << "style " << style;
    EXPECT_TRUE(BoxIs(10, 50, 60, 50, kBackground)) << "style " << style;
    // The fill keeps its inset of one pixel even without an outline, which leaves a ring of
    // background around it.
    EXPECT_TRUE(BoxIs(11, 21, 59, 49, 5)) << "style " << style;
  }
}

TEST_F(PanelTest, FillMinusOneMeansColour27AndAnyOtherValueIsTheColour) {
  // Apart from -1, the low byte of the fill is the colour: -2 gives 256 - 2 = 254 and 300 gives
  // 300 - 256 = 44.
  struct Case {
    int16_t fill;
    int colour;
  } cases[] = {{-1, kPanelFill}, {0, 0}, {27, 27}, {200, 200}, {-2, 254}, {300, 44}};
  for (const Case& c : cases) {
    DrawPanel(display, {10, 20, 60, 50}, {1, 0, c.fill});
    EXPECT_TRUE(BoxIs(11, 21, 59, 49, c.colour)) << "fill " << c.fill;
  }
}

TEST_F(PanelTest, BorderWidthTwoDrawsThreeNestedOutlinesAndFillsFromInsetThree) {
  DrawPanel(display, {10, 20, 60, 50}, {1, 2, -1});
  // A border width of 2 means outlines at insets 0, 1 and 2, one more than the width. The fill
  // then starts at inset 3: from 10 + 3 = 13 to 60 - 3 = 57 across, and from 23 to 47 down.
  for (int inset = 0; inset <= 2; ++inset) {
    const int x1 = 10 + inset, y1 = 20 + inset, x2 = 60 - inset, y2 = 50 - inset;
    EXPECT_TRUE(BoxIs(x1, y1, x2 - 1, y1, kPanelLight)) << "inset " << inset;
    EXPECT_TRUE(BoxIs(x1, y1, x1, y2 - 1, kPanelLight)) << "inset " << inset;
    EXPECT_TRUE(BoxIs(x2, y1, x2, y2, kPanelDark)) << "inset " << inset;
    EXPECT_TRUE(BoxIs(x1, y2, x2, y2, kPanelDark)) << "inset " << inset;
  }
  EXPECT_TRUE(BoxIs(13, 23, 57, 47, kPanelFill));
}

TEST_F(PanelTest, NegativeBorderWidthDrawsLikeWidthZero) {
  // This copy is taken while the screen is still plain background, so the panel of width 0 drawn
  // on it gives the complete picture expected for the negative widths.
  Hardware expected = hardware;
  {
    FakeMachine otherMachine{expected};
    Display other{expected, otherMachine};
    DrawPanel(other, {10, 20, 60, 50}, {1, 0, 9});
  }
  for (int16_t width : {int16_t{-1}, int16_t{-32768}}) {
    display.FillBox(0, 0, 319, 199, kBackground);
    DrawPanel(display, {10, 20, 60, 50}, {1, width, 9});
    EXPECT_EQ(hardware.screen, expected.screen) << "width " << width;
  }
}

TEST_F(PanelTest, InsetsThatLeaveTheSixteenBitRangeOverflow) {
  try {
    // The left edge reaches 32760 + 7 = 32767 at inset 7, the largest 16-bit value, so the eighth
    // of the ten insets cannot be represented and must raise the error.
    DrawPanel(display, {32760, 0, 32767, 10}, {1, 10, 0});
    FAIL() << "no error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), kOverflow);
  }
}

TEST_F(PanelTest, LabelsAndValuesShareOneRow) {
  // The number is printed behind its label, and the line ends only after it: the cursor goes from
  // row 4 to column 1 of row 5, not two rows down.
  PrintLabelNumber(display, 4, 2, "HP:", 12);
  EXPECT_EQ(display.CursorRow(), 5);
  EXPECT_EQ(display.CursorColumn(), 1);
  PrintLabelText(display, 7, 2, "Weapon:", "Sword");
  EXPECT_EQ(display.CursorRow(), 8);
  PrintAt(display, 10, 12, "Items");
  EXPECT_EQ(display.CursorRow(), 11);
  EXPECT_EQ(display.CursorColumn(), 1);
}

TEST(KeyPrompt, TakesOnlyItsOwnKeysAsWholeCaseSensitiveTexts) {
  Hardware hardware;
  FakeMachine machine{hardware};
  Keyboard keyboard{hardware, machine};
  Micros at = 0;
  // These keys arrive one millisecond apart, from 1000 to 8000 us. The first prompt drops all
  // those before "a", including the uppercase A and the two keys that have a scan code but no
  // character.
  for (KeyPress key : {KeyPress{'A', 0}, KeyPress{27, 1}, KeyPress{' ', 0x39}, KeyPress{0, 77}, KeyPress{0, 72},
                       KeyPress{'7', 0}, KeyPress{'a', 0}, KeyPress{'b', 0}})
    machine.PressAt(at += 1000, key);
  machine.PressAt(50000, KeyPress{13, 0x1C});
  EXPECT_EQ(WaitForKey(keyboard, {"a", "1"}), "a");
  EXPECT_EQ(WaitForKey(keyboard, {"1", kEnterKey}), kEnterKey);  // drops "b" on the way
  EXPECT_TRUE(hardware.keys.Empty());
}

// Only an Esc that closed a prompt takes the Escs queued behind it; an Esc behind any other
// answer is the world's, where it ends the game.
TEST(KeyPrompt, AnEscThatClosesAPromptTakesEveryEscQueuedBehindIt) {
  // In the first case the Esc behind x goes as well, although x itself stays queued. In the third,
  // the leading Esc is dropped like any other unwanted key, which does not count as closing the
  // prompt, so the Esc behind the answer survives.
  const KeyPress esc{27, 0x01}, one{'1', 0x02}, x{'x', 0x2D};
  const struct {
    const char* what;
    std::vector<KeyPress> typed;
    bool takesEsc;
    std::string answer;
    std::vector<KeyPress> left;
  } cases[] = {
      {"Esc, Esc, x, Esc at a prompt that takes Esc", {esc, esc, x, esc}, true, "\x1b", {x}},
      {"1 then Esc at a prompt that takes Esc", {one, esc}, true, "1", {esc}},
      {"Esc then 1 at a prompt that does not", {esc, one, esc}, false, "1", {esc}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Hardware hardware;
    FakeMachine machine(hardware);
    Keyboard keyboard(hardware, machine);
    // Everything is queued before the prompt starts, so what it leaves behind does not depend on
    // timing.
    for (KeyPress key : c.typed) hardware.keys.Press(key);
    EXPECT_EQ(c.takesEsc ? WaitForKey(keyboard, {"1", kEscKey}) : WaitForKey(keyboard, {"1", "2"}), c.answer);
    std::vector<KeyPress> left;
    while (auto key = hardware.keys.Take()) left.push_back(*key);
    EXPECT_EQ(left, c.left);
    // The machine hears of consumed keys only when Esc was the answer; an Esc that was merely
    // dropped is not reported.
    EXPECT_EQ(machine.consumed.empty(), c.answer != kEscKey);
  }
}

// The machine learns, for the port's own controls, which keys the waiting prompt takes; it is
// told again, with no keys, once the prompt has its key.
TEST(KeyPrompt, TellsTheMachineWhichKeysItTakes) {
  struct Hint {
    std::vector<std::string> keys;
    bool world;
    int at;
    bool operator==(const Hint&) const = default;
  };
  class HintedMachine : public FakeMachine {
   public:
    using FakeMachine::FakeMachine;
    void WaitsFor(const KeyWait& wait) override {
      // The key names are copied into strings of their own because the hints are compared after
      // both prompts have returned.
      hints.push_back({{wait.keys.begin(), wait.keys.end()}, wait.world, static_cast<int>(Now())});
    }
    std::vector<Hint> hints;
  };
  Hardware hardware;
  HintedMachine machine(hardware);
  Keyboard keyboard(hardware, machine);
  machine.PressAt(1000, KeyPress{27, 0x01});
  machine.PressAt(2000, KeyPress{'1', 0x02});
  EXPECT_EQ(WaitForKey(keyboard, {"1", kEscKey}), kEscKey);
  EXPECT_EQ(WaitForKey(keyboard, {"2", "1"}), "1");
  // The first prompt waits from 0 until Esc at 1000 us. The second begins at that same moment and
  // ends with "1" at 2000 us, so an empty hint separates the two and another follows the last. The
  // keys keep the order in which the prompt was given them.
  const std::vector<Hint> expected = {
      {{"1", std::string(kEscKey)}, false, 0}, {{}, false, 1000}, {{"2", "1"}, false, 1000}, {{}, false, 2000}};
  EXPECT_EQ(machine.hints, expected);
}

}  // namespace
}  // namespace tileeng
