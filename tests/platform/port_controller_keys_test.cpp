// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc_keys.h"
#include "port/controller_keys.h"
#include "port/port_controls.h"

namespace tileeng {
namespace {

KeyPress Key(std::string_view name) { return *KeyByName(name); }

constexpr Micros kDelay = ControllerKeys::kRepeatDelay;
constexpr Micros kInterval = ControllerKeys::kRepeatInterval;

TEST(ControllerKeys, ButtonsGiveTheirKeys) {
  struct Case {
    PadButton button;
    bool escTaken;
    std::vector<KeyPress> keys;
  };
  const Case cases[] = {
      {PadButton::Up, false, {Key("Up")}},
      {PadButton::Down, false, {Key("Down")}},
      {PadButton::Left, false, {Key("Left")}},
      {PadButton::Right, false, {Key("Right")}},
      {PadButton::A, false, {Key("Enter")}},
      {PadButton::Start, false, {Key("Enter")}},
      {PadButton::B, true, {Key("Esc")}},  // a prompt that Esc cancels
      {PadButton::B, false, {}},           // the world: B must never end the game
      {PadButton::Y, false, {}},
      {PadButton::Back, false, {}},
  };
  for (const Case& c : cases) {
    ControllerKeys pad;
    pad.Press(c.button, 0, c.escTaken);
    EXPECT_EQ(pad.TakeKeys(), c.keys) << "button " << static_cast<int>(c.button);
  }
}

// A held direction repeats as a held PC key: once at the press, after 500 ms, then 10.9 a second.
TEST(ControllerKeys, HeldDirectionRepeatsAtTheTypematicRate) {
  ControllerKeys pad;
  pad.Press(PadButton::Left, 1000, false);
  EXPECT_EQ(pad.NextRepeatAt(), 1000 + kDelay);
  pad.Advance(1000 + kDelay - 1);
  EXPECT_EQ(pad.TakeKeys().size(), 1u);
  pad.Advance(1000 + kDelay);
  EXPECT_EQ(pad.TakeKeys(), std::vector<KeyPress>{Key("Left")});
  // One second of holding: the press and the repeats at 500 ms and then every 91.7 ms.
  pad.Advance(1000 + 1'000'000);
  EXPECT_EQ(pad.TakeKeys().size(), 5u);
  pad.Release(PadButton::Left);
  EXPECT_EQ(pad.NextRepeatAt(), std::nullopt);
  pad.Advance(10'000'000);
  EXPECT_TRUE(pad.TakeKeys().empty());
}

TEST(ControllerKeys, TheLastDirectionPressedRepeatsAndStopsWhenReleased) {
  ControllerKeys pad;
  pad.Press(PadButton::Up, 0, false);
  pad.Press(PadButton::Right, 100'000, false);
  pad.Advance(100'000 + kDelay);
  EXPECT_EQ(pad.TakeKeys(), (std::vector<KeyPress>{Key("Up"), Key("Right"), Key("Right")}));
  pad.Release(PadButton::Right);  // Up is still held but, as on a keyboard, does not repeat again
  pad.Advance(5'000'000);
  EXPECT_TRUE(pad.TakeKeys().empty());
}

// The D-pad and the stick may hold the same direction: it is one key until both let go.
TEST(ControllerKeys, OneDirectionFromTwoSourcesIsOneKey) {
  ControllerKeys pad;
  pad.Press(PadButton::Down, 0, false);
  pad.Press(PadButton::Down, 10, false);
  pad.Release(PadButton::Down);
  pad.Advance(kDelay);
  EXPECT_EQ(pad.TakeKeys(), (std::vector<KeyPress>{Key("Down"), Key("Down")}));
  pad.Release(PadButton::Down);
  pad.Release(PadButton::Down);  // one release too many changes nothing
  pad.Press(PadButton::Down, kDelay + 1, false);
  EXPECT_EQ(pad.TakeKeys().size(), 1u);
}

TEST(ControllerKeys, AMachineHeldUpLongCatchesUpNoFurtherThanTheQueueHolds) {
  ControllerKeys pad;
  pad.Press(PadButton::Right, 0, false);
  pad.Advance(60'000'000);
  EXPECT_EQ(pad.TakeKeys().size(), 1u + ControllerKeys::kMostRepeatsAtOnce);
  EXPECT_GT(*pad.NextRepeatAt(), 60'000'000);
}

// Y opens the picker; left and right choose, A presses the chosen key, B or Y closes it.
TEST(ControllerKeys, PickerTypesTheKeysAControllerLacks) {
  ControllerKeys pad;
  pad.Press(PadButton::Y, 0, false);
  pad.Release(PadButton::Y);
  EXPECT_TRUE(pad.Picker().Open());
  EXPECT_TRUE(pad.TakePickerChanged());
  pad.Press(PadButton::A, 0, false);  // the first key: "s"
  pad.Release(PadButton::A);
  for (int i = 0; i < 6; ++i) {  // to "1"
    pad.Press(PadButton::Right, 0, false);
    pad.Release(PadButton::Right);
  }
  pad.Press(PadButton::Down, 0, false);  // up and down neither walk nor choose
  pad.Release(PadButton::Down);
  pad.Press(PadButton::A, 0, false);
  pad.Release(PadButton::A);
  pad.Press(PadButton::Left, 0, false);  // held: back three keys, as a held arrow repeats
  pad.Advance(kDelay + kInterval);
  pad.Release(PadButton::Left);
  pad.Press(PadButton::A, 0, false);
  pad.Release(PadButton::A);
  EXPECT_EQ(pad.TakeKeys(), (std::vector<KeyPress>{Key("s"), Key("1"), Key("m")}));
  pad.Press(PadButton::B, 0, true);  // closes the picker and gives no Esc
  EXPECT_FALSE(pad.Picker().Open());
  EXPECT_TRUE(pad.TakeKeys().empty());
  pad.Press(PadButton::Back, 0, false);
  EXPECT_TRUE(pad.Picker().Open());
  EXPECT_EQ(pad.Picker().ChosenKey(), Key("m"));  // opens where it was left
}

TEST(KeyPicker, ChoiceWrapsAroundAtBothEnds) {
  KeyPicker picker;
  picker.Move(-1);
  EXPECT_EQ(picker.ChosenKey(), Key("Esc"));
  picker.Move(2);
  EXPECT_EQ(picker.ChosenKey(), Key("l"));
  picker.Move(-28);
  EXPECT_EQ(picker.ChosenKey(), Key("Esc"));
}

TEST(StickDirection, LeansPastHalfAndKeepsItDownToAQuarter) {
  struct Case {
    int x, y;
    std::optional<PadButton> current, expected;
  };
  const Case cases[] = {
      {0, 0, std::nullopt, std::nullopt},
      {-20000, 0, std::nullopt, PadButton::Left},
      {20000, 5000, std::nullopt, PadButton::Right},
      {3000, -32768, std::nullopt, PadButton::Up},
      {0, 32767, std::nullopt, PadButton::Down},
      {-12000, 0, std::nullopt, std::nullopt},        // not yet past half
      {-12000, 0, PadButton::Left, PadButton::Left},  // but kept once taken
      {-6000, 0, PadButton::Left, std::nullopt},      // let go within a quarter
      {-12000, 0, PadButton::Up, std::nullopt},       // another direction must pass half
      {17000, 18000, PadButton::Right, PadButton::Down},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StickDirection(c.x, c.y, c.current), c.expected) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace tileeng

namespace tileeng {
namespace {

// B gives Esc only while the waiting prompt takes Esc and nothing else is queued before it, so
// that no Esc can be left over for the world; the world takes Esc too, but there it ends the game.
TEST(PortControls, BGivesEscOnlyIntoAnEmptyQueueOfAPromptThatTakesIt) {
  constexpr std::array<std::string_view, 6> kSlotKeys = {"1", "2", "3", "4", "5", kEscKey};
  constexpr std::array<std::string_view, 2> kQuestionKeys = {"1", "2"};
  constexpr std::array<std::string_view, 3> kWorldKeys = {kUpKey, "s", kEscKey};
  struct Case {
    KeyWait wait;
    int queued;
    bool esc;
  };
  for (const Case& c : {Case{{kSlotKeys}, 0, true}, Case{{kSlotKeys}, 1, false}, Case{{kQuestionKeys}, 0, false},
                        Case{{kWorldKeys, true}, 0, false}, Case{{}, 0, false}}) {
    PortControls controls;
    KeyQueue queue;
    for (int i = 0; i < c.queued; ++i) queue.Press(Key("1"));
    controls.WaitsFor(c.wait);
    controls.Keys().Press(PadButton::B, 0, controls.EscTaken(queue));
    EXPECT_EQ(controls.TakeKeys(), c.esc ? std::vector<KeyPress>{Key("Esc")} : std::vector<KeyPress>{});
  }
}

// The first-start guide goes by itself; what is due next bounds the backend's waits.
TEST(PortControls, FirstStartGuideGoesByItself) {
  PortControls controls;
  controls.ShowGuideOnFirstStart(1000);
  EXPECT_TRUE(controls.TakeOverlayChanged());
  EXPECT_TRUE(controls.Overlay().guide);
  EXPECT_EQ(controls.NextDueAt(), 1000 + GuideVisibility::kFirstStartTime);
  controls.Keys().Press(PadButton::Up, 2000, false);
  EXPECT_EQ(controls.NextDueAt(), 2000 + ControllerKeys::kRepeatDelay);
  controls.Keys().Release(PadButton::Up);
  controls.Advance(1000 + GuideVisibility::kFirstStartTime);
  EXPECT_FALSE(controls.Overlay().guide);
  EXPECT_TRUE(controls.TakeOverlayChanged());
  EXPECT_FALSE(controls.TakeOverlayChanged());
  EXPECT_EQ(controls.NextDueAt(), std::nullopt);
  controls.ToggleGuide();  // F1 shows it until F1 again
  controls.Advance(100'000'000);
  EXPECT_TRUE(controls.Overlay().guide);
  controls.ToggleGuide();
  controls.Keys().Press(PadButton::Y, 0, false);  // the picker opens on the guide
  EXPECT_TRUE(controls.Overlay().guide);
  EXPECT_TRUE(controls.Overlay().picker->Open());
}

}  // namespace
}  // namespace tileeng
