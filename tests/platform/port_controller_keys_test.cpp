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
      {PadButton::LeftShoulder, false, {Key("s")}},   // save
      {PadButton::RightShoulder, false, {Key("l")}},  // load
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

const std::vector<std::string> kWorld = {std::string(kUpKey), std::string(kEnterKey), "s", "l", std::string(kEscKey)};
const std::vector<std::string> kSlotPrompt = {"1", "2", "3", "4", "5", std::string(kEscKey)};
const std::vector<std::string> kExitQuestion = {"1", "2"};
const std::vector<std::string> kMenu = {"i", std::string(kEnterKey), "l", "m", "o", "q", "s"};
const std::vector<std::string> kItems = {"1", std::string(kEnterKey)};

void Tap(ControllerKeys& pad, PadButton button, bool escTaken = false) {
  pad.Press(button, 0, escTaken);
  pad.Release(button);
}

std::vector<std::string> Labels(const KeyPicker& picker) {
  std::vector<std::string> labels;
  for (const PickerKey& key : picker.Offered()) labels.emplace_back(key.label);
  return labels;
}

// Save to slot 3 from the world in four presses, and load it back in two: LB, the slot prompt's
// own picker (right, right), A; then RB, A on the slot chosen last time.
TEST(ControllerKeys, SaveToSlotThreeInFourPressesAndLoadItInTwo) {
  ControllerKeys pad;
  pad.Waits(kWorld, true);
  Tap(pad, PadButton::LeftShoulder);
  pad.Waits(kSlotPrompt, false);
  EXPECT_TRUE(pad.Picker().Open());
  EXPECT_EQ(Labels(pad.Picker()), (std::vector<std::string>{"1", "2", "3", "4", "5", "Esc"}));
  Tap(pad, PadButton::Right);
  Tap(pad, PadButton::Right);
  Tap(pad, PadButton::A);
  EXPECT_EQ(pad.TakeKeys(), (std::vector<KeyPress>{Key("s"), Key("3")}));
  pad.Waits(kWorld, true);
  EXPECT_FALSE(pad.Picker().Open());  // the D-pad walks again
  Tap(pad, PadButton::Right);
  Tap(pad, PadButton::RightShoulder);
  pad.Waits(kSlotPrompt, false);
  Tap(pad, PadButton::A);
  EXPECT_EQ(pad.TakeKeys(), (std::vector<KeyPress>{Key("Right"), Key("l"), Key("3")}));
}

// Left and right go round the five slots, so that every slot is at most two steps from the
// chosen one; Esc is listed for B, which gives it, and up and down do nothing.
TEST(ControllerKeys, SlotChoiceGoesRoundTheFiveSlotsAndBIsEsc) {
  ControllerKeys pad;
  pad.Waits(kWorld, true);
  Tap(pad, PadButton::Up);
  pad.Waits(kSlotPrompt, false);
  pad.TakeKeys();
  Tap(pad, PadButton::Left);
  EXPECT_EQ(pad.Picker().ChosenKey(), Key("5"));
  Tap(pad, PadButton::Left);
  Tap(pad, PadButton::Down);
  Tap(pad, PadButton::A);
  Tap(pad, PadButton::B, true);
  EXPECT_TRUE(pad.Picker().Open());
  Tap(pad, PadButton::B, false);  // an Esc already queued: nothing more, the picker stays
  EXPECT_TRUE(pad.Picker().Open());
  EXPECT_EQ(pad.TakeKeys(), (std::vector<KeyPress>{Key("4"), Key("Esc")}));
}

// The exit questions take 1 or 2: the picker offers them and starts on 1.
TEST(ControllerKeys, ExitQuestionsAreAChoiceOfOneOrTwo) {
  ControllerKeys pad;
  pad.Waits(kMenu, false);
  Tap(pad, PadButton::Start);
  pad.Waits(kExitQuestion, false);
  ASSERT_TRUE(pad.Picker().Open());
  EXPECT_EQ(Labels(pad.Picker()), (std::vector<std::string>{"1", "2"}));
  Tap(pad, PadButton::A);
  pad.Waits(kExitQuestion, false);
  Tap(pad, PadButton::Right);
  Tap(pad, PadButton::A);
  Tap(pad, PadButton::B);  // no Esc here: B closes the picker
  EXPECT_FALSE(pad.Picker().Open());
  Tap(pad, PadButton::A);  // Enter, which the question ignores
  EXPECT_EQ(pad.TakeKeys(), (std::vector<KeyPress>{Key("Enter"), Key("1"), Key("2"), Key("Enter")}));
}

// Before a controller is used its picker stays away, so that a keyboard player sees only the
// game; the first press at a choice brings it.
TEST(ControllerKeys, ChoiceShowsByItselfOnlyOnceAControllerIsUsed) {
  ControllerKeys pad;
  pad.Waits(kSlotPrompt, false);
  EXPECT_FALSE(pad.Picker().Open());
  Tap(pad, PadButton::Right);
  EXPECT_TRUE(pad.Picker().Open());
  EXPECT_EQ(pad.Picker().ChosenKey(), Key("2"));
  EXPECT_TRUE(pad.TakeKeys().empty());
  pad.Waits(kItems, false);  // not a choice: Enter is among its keys
  EXPECT_TRUE(pad.Picker().Open());
  pad.Waits(kWorld, true);
  pad.Waits(kItems, false);
  EXPECT_FALSE(pad.Picker().Open());
  Tap(pad, PadButton::A);
  EXPECT_EQ(pad.TakeKeys(), std::vector<KeyPress>{Key("Enter")});
}

// Y opens the picker on the keys the wait takes; left and right choose, A presses the chosen
// key, B or Y closes it. In the world Esc can be chosen: B never gives it there.
TEST(ControllerKeys, PickerTypesTheKeysOfTheWaitingPrompt) {
  ControllerKeys pad;
  pad.Waits(kWorld, true);
  Tap(pad, PadButton::Y);
  EXPECT_TRUE(pad.Picker().Open());
  EXPECT_TRUE(pad.TakePickerChanged());
  EXPECT_EQ(Labels(pad.Picker()), (std::vector<std::string>{"s", "l", "Enter", "Esc"}));
  Tap(pad, PadButton::Left);
  Tap(pad, PadButton::A);
  pad.Waits(kMenu, false);
  EXPECT_EQ(Labels(pad.Picker()), (std::vector<std::string>{"o", "s", "l", "m", "i", "q", "Enter"}));
  pad.Press(PadButton::Right, 0, false);  // held: on by three keys, as a held arrow repeats
  pad.Advance(kDelay + kInterval);
  pad.Release(PadButton::Right);
  Tap(pad, PadButton::A);
  EXPECT_EQ(pad.TakeKeys(), (std::vector<KeyPress>{Key("Esc"), Key("m")}));
  Tap(pad, PadButton::B);  // the menu takes no Esc: B closes the picker
  EXPECT_FALSE(pad.Picker().Open());
  Tap(pad, PadButton::Back);
  EXPECT_EQ(pad.Picker().ChosenKey(), Key("m"));  // opens where it was left
  pad.Waits({}, false);                           // a busy moment changes nothing
  EXPECT_TRUE(pad.Picker().Open());
  EXPECT_EQ(pad.Picker().ChosenKey(), Key("m"));
}

TEST(KeyPicker, OffersTheWaitsKeysInThePlayersOrderAndWrapsAround) {
  KeyPicker picker;
  EXPECT_EQ(picker.ChosenKey(), std::nullopt);  // nothing offered yet
  const std::vector<std::string> options = {"l", "s", std::string(kEnterKey), std::string(kUpKey)};
  picker.Offer(options, false);
  ASSERT_EQ(picker.Offered().size(), 3u);
  EXPECT_EQ(picker.Offered()[0].key, Key("s"));
  picker.Move(-1);
  EXPECT_EQ(picker.ChosenKey(), Key("Enter"));
  picker.Move(2);
  EXPECT_EQ(picker.ChosenKey(), Key("l"));
  picker.Move(-28);
  EXPECT_EQ(picker.ChosenKey(), Key("s"));
  picker.Offer(kSlotPrompt, true);
  EXPECT_EQ(picker.Choosable(), 5u);
  picker.Move(5);
  EXPECT_EQ(picker.ChosenKey(), Key("1"));
  picker.Offer(kSlotPrompt, false);
  picker.Move(-1);
  EXPECT_EQ(picker.Take(), Key("Esc"));
}

// The default dead zone takes a direction past a quarter of the travel and keeps it down to
// three fifths of that; another dead zone moves both.
TEST(StickDirection, LeansPastTheDeadZoneAndKeepsItDownToThreeFifthsOfIt) {
  struct Case {
    int x, y;
    std::optional<PadButton> current, expected;
    int deadZone = kDefaultDeadZone;
  };
  const Case cases[] = {
      {0, 0, std::nullopt, std::nullopt},
      {-9000, 0, std::nullopt, PadButton::Left},
      {20000, 5000, std::nullopt, PadButton::Right},
      {3000, -32768, std::nullopt, PadButton::Up},
      {0, 32767, std::nullopt, PadButton::Down},
      {-8000, 0, std::nullopt, std::nullopt},        // not yet past a quarter
      {-6000, 0, PadButton::Left, PadButton::Left},  // but kept once taken
      {-4800, 0, PadButton::Left, std::nullopt},     // let go within three fifths of it
      {-6000, 0, PadButton::Up, std::nullopt},       // another direction must pass the zone
      {17000, 18000, PadButton::Right, PadButton::Down},
      {-9000, 0, std::nullopt, std::nullopt, 50},
      {-17000, 0, std::nullopt, PadButton::Left, 50},
      {-10000, 0, PadButton::Left, PadButton::Left, 50},
      {-4000, 0, std::nullopt, PadButton::Left, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StickDirection(c.x, c.y, c.current, c.deadZone), c.expected) << c.x << "," << c.y << " " << c.deadZone;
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
    std::span<const std::string_view> keys;
    bool world;
    int queued;
    bool esc;
  };
  for (const Case& c :
       {Case{kSlotKeys, false, 0, true}, Case{kSlotKeys, false, 1, false}, Case{kQuestionKeys, false, 0, false},
        Case{kWorldKeys, true, 0, false}, Case{{}, false, 0, false}}) {
    PortControls controls;
    KeyQueue queue;
    for (int i = 0; i < c.queued; ++i) queue.Press(Key("1"));
    KeyWait wait;
    wait.keys = c.keys;
    wait.world = c.world;
    controls.WaitsFor(wait, 0);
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
  controls.Keys().Press(PadButton::Y, 0, false);  // the picker leaves the game's prompt in sight
  EXPECT_FALSE(controls.Overlay().guide);
  EXPECT_TRUE(controls.Overlay().picker->Open());
}

KeyWait Wait(std::span<const std::string_view> keys) {
  KeyWait wait;
  wait.keys = keys;
  return wait;
}

constexpr std::array<std::string_view, 6> kSlotWaitKeys = {"1", "2", "3", "4", "5", kEscKey};
constexpr std::array<std::string_view, 1> kEnterOnly = {kEnterKey};
constexpr std::array<std::string_view, 3> kWorldWaitKeys = {kUpKey, "s", kEscKey};

// At a slot prompt the port says which slots hold a game, until the prompt has its key.
TEST(PortNotices, SlotPromptSaysWhichSlotsHoldAGame) {
  struct Case {
    uint8_t held;
    std::string_view notice;
  };
  for (const Case& c : {Case{0b00101, "Saved games in slots: 1 3"}, Case{0, "No slot holds a saved game yet"},
                        Case{0b11111, "Saved games in slots: 1 2 3 4 5"}}) {
    PortControls controls;
    KeyWait slots = Wait(kSlotWaitKeys);
    slots.slotsHeld = c.held;
    controls.WaitsFor(slots, 1000);
    EXPECT_TRUE(controls.TakeOverlayChanged());
    EXPECT_EQ(controls.Overlay().notice, c.notice);
    controls.WaitsFor({}, 2000);
    EXPECT_EQ(controls.Overlay().notice, "");
    EXPECT_TRUE(controls.TakeOverlayChanged());
  }
}

// A notice of the backend's goes by itself after about two seconds, whatever the game waits for.
TEST(PortNotices, BackendsNoticeGoesAfterTwoSeconds) {
  PortControls controls;
  controls.Notify("Screenshot saved: a.png", 1000);
  EXPECT_EQ(controls.NextDueAt(), 1000 + Notice::kShownFor);
  controls.WaitsFor(Wait(kWorldWaitKeys), 1500);
  controls.Advance(1000 + Notice::kShownFor - 1);
  EXPECT_EQ(controls.Overlay().notice, "Screenshot saved: a.png");
  controls.TakeOverlayChanged();
  controls.Advance(1000 + Notice::kShownFor);
  EXPECT_EQ(controls.Overlay().notice, "");
  EXPECT_TRUE(controls.TakeOverlayChanged());
  EXPECT_EQ(controls.NextDueAt(), std::nullopt);
}

// Only a capital that the waiting game ignores, typed with Caps Lock on, is explained.
TEST(PortNotices, CapsLockNoticeForACapitalTheGameIgnores) {
  struct Case {
    bool waiting;
    char typed;
    bool notice;
  };
  for (const Case& c :
       {Case{true, 'S', true}, Case{true, 's', false}, Case{true, '1', false}, Case{false, 'S', false}}) {
    PortControls controls;
    if (c.waiting) controls.WaitsFor(Wait(kWorldWaitKeys), 0);
    controls.TypedWithCapsLock(c.typed, 0);
    EXPECT_EQ(controls.Overlay().notice.empty(), !c.notice) << c.typed;
  }
}

// Five seconds into the farewell the port says which key ends it, and keeps saying it.
TEST(PortNotices, FarewellNamesItsKeyAfterFiveSeconds) {
  PortControls controls;
  KeyWait farewell = Wait(kEnterOnly);
  farewell.farewell = true;
  controls.WaitsFor(farewell, 3000);
  EXPECT_EQ(controls.NextDueAt(), 3000 + PortControls::kFarewellHintAfter);
  controls.Advance(3000 + PortControls::kFarewellHintAfter - 1);
  EXPECT_EQ(controls.Overlay().notice, "");
  controls.Advance(3000 + PortControls::kFarewellHintAfter);
  EXPECT_EQ(controls.Overlay().notice, "Enter: end");
  controls.Advance(100'000'000);
  EXPECT_EQ(controls.Overlay().notice, "Enter: end");
  EXPECT_EQ(controls.NextDueAt(), std::nullopt);
  // Another wait for Enter alone (a screen of the menu) is no farewell.
  PortControls menu;
  menu.WaitsFor(Wait(kEnterOnly), 0);
  EXPECT_EQ(menu.NextDueAt(), std::nullopt);
}

// A typed key closes the guide, shown on the first start or by F1, and is taken: Esc then must
// not reach the game, where it ends it. Without the guide (the picker alone is no guide) the
// key is not taken, and a closed first-start guide leaves nothing due.
TEST(PortControls, ATypedKeyClosesTheGuideAndIsTaken) {
  struct Case {
    const char* shown;
    void (*show)(PortControls&);
    bool taken;
  };
  const Case cases[] = {
      {"first start", [](PortControls& c) { c.ShowGuideOnFirstStart(0); }, true},
      {"F1", [](PortControls& c) { c.ToggleGuide(); }, true},
      {"nothing", [](PortControls&) {}, false},
      {"the picker", [](PortControls& c) { c.Keys().Press(PadButton::Y, 0, false); }, false},
  };
  for (const Case& c : cases) {
    PortControls controls;
    c.show(controls);
    controls.TakeOverlayChanged();
    EXPECT_EQ(controls.CloseGuideForKey(), c.taken) << c.shown;
    EXPECT_FALSE(controls.GuideShown()) << c.shown;
    EXPECT_EQ(controls.TakeOverlayChanged(), c.taken) << c.shown;
    EXPECT_FALSE(controls.CloseGuideForKey()) << c.shown << ": a second key goes to the game";
    EXPECT_EQ(controls.Keys().Picker().Open(), std::string_view(c.shown) == "the picker");
  }
  PortControls controls;
  controls.ShowGuideOnFirstStart(0);
  controls.CloseGuideForKey();
  EXPECT_EQ(controls.NextDueAt(), std::nullopt);
}

}  // namespace
}  // namespace tileeng
