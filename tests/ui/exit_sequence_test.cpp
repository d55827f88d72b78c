// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "support/screen_text.h"
#include "ui/farewell_settings.h"
#include "ui/screens.h"
#include "ui_fixture.h"

namespace tileeng::testing {
namespace {

class ExitSequenceTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    view = hardware.screen;
    startPalette = hardware.dac.rgb;
  }
  // Runs the exit sequence to the program end; false if it returned instead.
  bool EndsTheProgram() {
    try {
      ExitSequence(*game);
    } catch (const ProgramEnd&) {
      EXPECT_LT(machine.Now(), machine.endAt) << "ended by the test's time limit";
      return true;
    }
    return false;
  }
  // The hero block of the fixture's pictures lies at (166..169, 101..104).
  static uint8_t HeroPixel(const Hardware& shot) { return shot.screen[102 * 320 + 167]; }

  std::array<uint8_t, kScreenMemoryBytes> view{};
  std::array<uint8_t, 768> startPalette{};
};

TEST_F(ExitSequenceTest, NoAtTheFirstQuestionGoesBackWithNothingChanged) {
  Type({kEsc, kEnter, Char('y'), Char('n'), Char('3'), Char('Y'), Char('2')});
  ShotsAt({0});
  EXPECT_FALSE(EndsTheProgram());
  EXPECT_EQ(TextAt(Shot(0), 2, 2, 30), "Are you sure you want to exit?");
  EXPECT_EQ(TextAt(Shot(0), 4, 2, 7), "1.) Yes");
  EXPECT_EQ(TextAt(Shot(0), 5, 2, 6), "2.) No");
  EXPECT_EQ(game->state.facing, 4);
  EXPECT_TRUE(std::filesystem::is_empty(Saved()));
  EXPECT_EQ(hardware.screen, view);
  EXPECT_FALSE(retraceShot);  // no fade
  EXPECT_FALSE(machine.farewellSeen);
}

TEST_F(ExitSequenceTest, YesThenNoTurnsTheHeroFadesAndSaysFarewell) {
  game->state.facing = 3;
  Type({Char('1'), kEsc, Char('y'), Char('2'), Char('x'), kEsc, kUp, Char(' ')});
  TypeLater(20 * kSecond, kEnter);
  ShotsAt({10 * kSecond});
  EXPECT_TRUE(EndsTheProgram());
  EXPECT_EQ(game->state.facing, 2);
  EXPECT_TRUE(std::filesystem::is_empty(Saved()));

  // The last view before the fade shows the hero facing down, in walk frame 1.
  ASSERT_TRUE(retraceShot);
  EXPECT_EQ(HeroPixel(*retraceShot), FixtureSlotColour(33));

  const Hardware& farewell = Shot(0);
  const std::string lines[] = {"Hope you enjoyed Veltmoor",
                               "BETA build .31",
                               "",
                               "",
                               "My HomePage:",
                               std::string(homePageLine),
                               std::string(emailLine),
                               "",
                               "     - Palewick"};
  for (int row = 1; row <= 9; ++row)
    EXPECT_EQ(TextAt(farewell, row, 1, 40), lines[row - 1] + std::string(40 - lines[row - 1].size(), ' '))
        << "row " << row;
  for (int row = 10; row <= 25; ++row) EXPECT_EQ(TextAt(farewell, row, 1, 40), std::string(40, ' ')) << row;
  EXPECT_EQ(farewell.dac.rgb, startPalette);  // faded back in to the start-up colours
  // The keys before Enter were dropped; only Enter ended the program.
  EXPECT_GE(machine.Now(), 20 * kSecond);
  EXPECT_TRUE(machine.farewellSeen);  // the machine was told that the farewell waits
}

TEST_F(ExitSequenceTest, SecondQuestionIsAskedInTheDialogBar) {
  Type({Char('1')});
  TypeLater(kSecond, Char('2'));
  TypeLater(20 * kSecond, kEnter);
  ShotsAt({kSecond / 2});
  EXPECT_TRUE(EndsTheProgram());
  EXPECT_EQ(TextAt(Shot(0), 2, 2, 30), "Do you want to save your game?");
  EXPECT_EQ(TextAt(Shot(0), 4, 2, 7), "1.) Yes");
  EXPECT_EQ(TextAt(Shot(0), 5, 2, 6), "2.) No");
}

TEST_F(ExitSequenceTest, YesThenYesSavesTheFacingFromBeforeTheExit) {
  game->state.facing = 1;
  Type({Char('1'), Char('1'), Char('3')});
  TypeLater(20 * kSecond, kEnter);
  EXPECT_TRUE(EndsTheProgram());
  EXPECT_EQ(ReadFileText(Saved() / "3.gsv"),
            " 27 \r\n 30 \r\n 1 \r\n 12 \r\n 3 \r\n 200 \r\n 0 \r\nTitanium Vest\r\nSword\r\n 0 \r\n");
  EXPECT_EQ(sleeps, 1);
  EXPECT_EQ(game->state.facing, 2);
}

TEST_F(ExitSequenceTest, EscAtTheSlotPromptAsksTheSaveQuestionAgain) {
  Type({Char('1'), Char('1'), kEsc});
  TypeLater(kSecond, Char('2'));
  TypeLater(20 * kSecond, kEnter);
  ShotsAt({kSecond / 2});
  EXPECT_TRUE(EndsTheProgram());
  EXPECT_EQ(TextAt(Shot(0), 2, 2, 30), "Do you want to save your game?");
  EXPECT_TRUE(std::filesystem::is_empty(Saved()));
  EXPECT_EQ(sleeps, 0);
  ASSERT_TRUE(retraceShot);
  EXPECT_EQ(HeroPixel(*retraceShot), FixtureSlotColour(33));
}

// The game that could not be saved is not lost: after the message the question comes again,
// and another slot saves it.
TEST_F(ExitSequenceTest, AFailedSaveAsksTheSaveQuestionAgain) {
  std::filesystem::create_directory(Saved() / "1.gsv");  // a slot that cannot be written
  game->state.facing = 1;
  Type({Char('1'), Char('1'), Char('1')});
  TypeLater(3 * kSecond, Char('1'));
  TypeLater(3 * kSecond, Char('3'));
  TypeLater(20 * kSecond, kEnter);
  ShotsAt({2 * kSecond, 10 * kSecond});
  EXPECT_TRUE(EndsTheProgram());
  ASSERT_TRUE(sleepShot);
  EXPECT_EQ(TextAt(*sleepShot, 2, 2, 28), "The game could not be saved.");
  EXPECT_EQ(TextAt(Shot(0), 2, 2, 30), "Do you want to save your game?");
  EXPECT_EQ(TextAt(Shot(0), 4, 2, 7), "1.) Yes");
  EXPECT_EQ(sleeps, 2);  // the message, then the confirmation of slot 3
  EXPECT_EQ(ReadFileText(Saved() / "3.gsv"),
            " 27 \r\n 30 \r\n 1 \r\n 12 \r\n 3 \r\n 200 \r\n 0 \r\nTitanium Vest\r\nSword\r\n 0 \r\n");
  EXPECT_TRUE(std::filesystem::is_directory(Saved() / "1.gsv"));
  // Then as after any save: the hero turned down before the fade, and the farewell.
  ASSERT_TRUE(retraceShot);
  EXPECT_EQ(HeroPixel(*retraceShot), FixtureSlotColour(33));
  EXPECT_EQ(TextAt(Shot(1), 1, 1, 25), "Hope you enjoyed Veltmoor");
  EXPECT_EQ(game->state.facing, 2);
}

}  // namespace
}  // namespace tileeng::testing
