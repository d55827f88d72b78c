// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/web_machine.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/pc_keys.h"
#include "port/consumed_key_repeats.h"
#include "port/port_controls.h"
#include "web/browser_key_map.h"
#include "web/canvas_frame.h"
#include "web/key_buttons.h"
#include "web/page_calls.h"
#include "web/web_controls.h"

namespace tileeng {
namespace {

// A precise wait (the one-second sleep's next tick) sleeps to this much before its end and
// yields turn by turn for the rest, as the browser's timers may fire late.
constexpr Micros kTimerSlack = 1'500;
// A wait with no end: only a key event, the on-screen pad or a gamepad plugged in ends it.
constexpr Micros kForever = std::numeric_limits<Micros>::max();
// Paced drawing (the battle wipe's lines) runs ahead of its schedule by up to this much before
// the page gives the browser a turn: a turn for each of its thousands of short waits would
// stretch the wipe far past its second, as a browser's timers seldom fire sooner than this.
constexpr Micros kDrawingLead = 4'000;
// The Gamepad API has no events for buttons: with a gamepad connected the page looks at it
// once a refresh period, also in an idle key poll.
constexpr Micros kGamepadPollPeriod = kRefreshPeriod;

class WebMachine final : public Machine {
 public:
  WebMachine(Hardware& hardware, WebOptions options)
      : hardware_(hardware), startMillis_(page::Millis()), screenOpened_(std::move(options.screenOpened)) {
    timeOfDayAtStart_ = options.clock ? *options.clock : static_cast<Micros>(page::LocalTimeOfDayMicros());
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebMachine::OnKeyDown);
  }

  ~WebMachine() override {
    // The page's keys belong to the page again (its "Play again" button).
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
  }

  Micros Now() const override { return RealNow() - lag_ - hiddenLag_; }
  Micros TimeOfDayAtStart() const override { return timeOfDayAtStart_; }

  void Service(WaitKind kind, Micros until) override {
    // Catching up on the clock at a key poll cannot be seen: time passed while no key came, or
    // while the page was hidden.
    if (kind == WaitKind::KeyPoll) lag_ = hiddenLag_ = 0;
    Micros now = Now();
    ServiceControls(now);
    PresentIfDue(now);
    if (until <= now) return;
    if (kind == WaitKind::Drawing && until - now < kDrawingLead) return;
    if (kind == WaitKind::Retrace) return WaitForRetraceEdge(now);

    Micros end = until;
    const bool precise = kind == WaitKind::Sleep;
    if (kind == WaitKind::KeyPoll && graphics_) {
      // The game cannot tell how long an empty key poll lasted: nothing is due until a key comes,
      // unless a picture waits to be shown or a gamepad (which has no events) to be looked at.
      if (frame_.Outdated(hardware_)) {
        end = std::max(end, NextPeriodStart(now));
      } else {
        end = gamepadSeen_ ? std::max(end, now + kGamepadPollPeriod) : kForever;
      }
    }
    // A held direction's next repeat and the end of the first-start guide come on time.
    if (std::optional<Micros> due = controls_.NextDueAt()) end = std::min(end, std::max(*due, now + 1));
    WaitUntil(end, precise);
  }

  void EnterGraphicsMode() override {
    graphics_ = true;
    frame_.Invalidate();
    lastPresentPeriod_ = -1;
    if (page::FirstStart()) controls_.ShowGuideOnFirstStart(Now());
    if (screenOpened_) std::exchange(screenOpened_, nullptr)();
  }

  // The canvas keeps its last picture, as the page shows the end of the game.
  void LeaveGraphicsMode() override {
    if (graphics_ && frame_.Outdated(hardware_)) Present();
    graphics_ = false;
  }

  bool Interactive() const override { return true; }
  void KeyConsumed(KeyPress key) override { repeats_.Consume(key); }

  void WaitsFor(const KeyWait& wait) override {
    // The walking loop tells its keys at every pass; the page hears only of a change.
    const bool slotPrompt = wait.slotsHeld.has_value();
    if (wait.world != shownWorld_ || slotPrompt != shownSlotPrompt_ ||
        !std::equal(wait.keys.begin(), wait.keys.end(), shownKeys_.begin(), shownKeys_.end())) {
      shownKeys_.assign(wait.keys.begin(), wait.keys.end());
      shownWorld_ = wait.world;
      shownSlotPrompt_ = slotPrompt;
      slotsHeldInStorage_ = page::ShowKeyButtons(KeyButtonLines(KeyButtonsFor(wait)).c_str(), slotPrompt);
    }
    // The game looked at its slots before the page read them again from storage, where another
    // page may have saved meanwhile: the notice names the slots as they are now.
    KeyWait told = wait;
    if (slotPrompt && slotsHeldInStorage_ >= 0) told.slotsHeld = static_cast<uint8_t>(slotsHeldInStorage_);
    controls_.WaitsFor(told, Now());
  }

  void ShowFatalReport(const std::string& reportLine) override { page::ShowReport(reportLine.c_str()); }

 private:
  Micros RealNow() const { return std::llround((page::Millis() - startMillis_) * 1000.0); }

  // At most once a refresh period, and only when the picture would differ.
  void PresentIfDue(Micros now) {
    if (!graphics_) return;
    const Micros period = now / kRefreshPeriod;
    if (period == lastPresentPeriod_ || !frame_.Outdated(hardware_)) return;
    Present();
    lastPresentPeriod_ = period;
  }

  void Present() {
    frame_.Update(hardware_);
    page::PutFrame(frame_.Rgba());
    const OverlayState overlay = controls_.Overlay();
    if (overlay.notice != announcedNotice_) {
      announcedNotice_ = overlay.notice;
      page::AnnounceNotice(announcedNotice_.c_str());
    }
    if (overlay.Visible()) {
      ComposeOverlay(frame_.Rgba(), overlay, overlayRgba_);
      page::PutOverlay(overlayRgba_.data());
      overlayShown_ = true;
    } else if (overlayShown_) {
      page::HideOverlay();
      overlayShown_ = false;
    }
  }

  // The gamepads, the on-screen pad's events, the held direction's repeats and the guide's time.
  void ServiceControls(Micros now) {
    if (now - lastGamepadPoll_ >= kGamepadPollPeriod) {
      lastGamepadPoll_ = now;
      const int buttons = page::GamepadButtons();
      gamepadSeen_ = buttons >= 0;
      if (gamepadSeen_) {
        inputs_.Gamepads(static_cast<uint32_t>(buttons), page::GamepadStick(0), page::GamepadStick(1), now,
                         controls_.EscTaken(hardware_.keys), controls_.Keys());
      }
    }
    for (int touch = page::TakeTouch(); touch >= 0; touch = page::TakeTouch()) {
      if (touch == page::kTouchPicture) {
        hardware_.keys.Press(*KeyByName("Enter"));
      } else if (touch == page::kTouchGuide) {
        controls_.ToggleGuide();
      } else if (touch == page::kTouchKey) {
        if (const std::optional<KeyPress> key = KeyByName(page::TakeTouchText())) hardware_.keys.Press(*key);
      } else if (touch == page::kPageNotice) {
        controls_.Notify(page::TakeTouchText(), now);
      } else if (touch / 2 < kPadButtonCount) {
        inputs_.TouchButton(static_cast<PadButton>(touch / 2), touch % 2 == 1, now, controls_.EscTaken(hardware_.keys),
                            controls_.Keys());
      }
    }
    controls_.Advance(now);
    for (KeyPress key : controls_.TakeKeys()) hardware_.keys.Press(key);
    if (controls_.TakeOverlayChanged()) frame_.Invalidate();
  }

  // A status read: the bit cannot change before its next edge, and the game, polling it, cannot
  // tell a longer poll, so one timer to the edge. The clock first catches up on what it is behind
  // as far as the edge allows, so that lateness does not add up over a fade. A timer that fires
  // so late that the bit has changed again must not make the game miss the state it waited for
  // (a fade would take a period more a frame): the wait ends at the edge in the game's time, and
  // the clock runs behind by the lateness.
  void WaitForRetraceEdge(Micros now) {
    const Micros edge = NextRetraceEdge(now);
    const Micros catchUp = std::min(lag_, edge - now);
    lag_ -= catchUp;
    now += catchUp;
    if (now >= edge) return;
    SleepOnce(edge - now, false);
    if (Now() >= NextRetraceEdge(edge)) lag_ += Now() - edge;
  }

  // One timer of the browser, rounded up to its whole milliseconds (kForever: none). While the
  // page is hidden the wait goes on and the game's clock stands still.
  void SleepOnce(Micros length, bool wakeOnKey) {
    const double hiddenBefore = page::HiddenMillis();
    page::Wait(
        length == kForever ? std::numeric_limits<double>::infinity() : std::ceil(static_cast<double>(length) / 1000.0),
        wakeOnKey);
    const double hidden = page::HiddenMillis() - hiddenBefore;
    if (hidden > 0) hiddenLag_ += std::llround(hidden * 1000.0);
  }

  // Lets time pass until `end` (kForever: until a key event), always giving the browser at least
  // one turn; a key event ends it early. `precise`: return as close after `end` as the browser
  // allows.
  void WaitUntil(Micros end, bool precise) {
    const uint64_t presses = hardware_.keys.PressCount();
    do {
      const Micros remaining = end == kForever ? kForever : end - Now();
      const Micros sleep = precise && remaining != kForever ? remaining - kTimerSlack : remaining;
      SleepOnce(std::max<Micros>(sleep, 0), true);
      // The on-screen pad wakes the wait as a key does; its key or picker is taken at once.
      ServiceControls(Now());
      if (hardware_.keys.PressCount() != presses || (graphics_ && frame_.Outdated(hardware_))) return;
      // Woken without a key (a gamepad plugged in): the game's next poll decides again.
      if (end == kForever) return;
    } while (Now() < end);
  }

  static EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* self) {
    return static_cast<WebMachine*>(self)->HandleKeyDown(*event) ? EM_TRUE : EM_FALSE;
  }

  // True when the browser's own action for the key is to be prevented.
  bool HandleKeyDown(const EmscriptenKeyboardEvent& event) {
    const BrowserModifiers modifiers{event.shiftKey != 0, event.ctrlKey != 0, event.altKey != 0, event.metaKey != 0};
    const BrowserKeyAction action = MapBrowserKey(event.key, event.code, modifiers);
    switch (action.kind) {
      case BrowserKeyAction::Kind::Key:
        if (page::CapsLockOn()) controls_.TypedWithCapsLock(static_cast<char>(action.key.ascii), Now());
        if (!repeats_.Passes(action.key, event.repeat != 0)) return true;
        if (controls_.CloseGuideForKey()) {
          // Its repeats stay out as well: an Esc held on the guide must not end the game.
          repeats_.Consume(action.key);
          frame_.Invalidate();
        } else {
          hardware_.keys.Press(action.key);
        }
        break;
      case BrowserKeyAction::Kind::NoText:
        // Shift on its way to "?" leaves the guide as it is.
        if (!controls_.GuideShown()) hardware_.keys.PressWithoutText();
        break;
      case BrowserKeyAction::Kind::ToggleFullscreen:
        page::ToggleFullscreen();
        return true;
      case BrowserKeyAction::Kind::ToggleGuide:
        controls_.ToggleGuide();
        frame_.Invalidate();
        page::WakeWait();
        return true;
      case BrowserKeyAction::Kind::Browser:
        return false;
    }
    page::WakeWait();
    return true;
  }

  Hardware& hardware_;
  double startMillis_;
  std::function<void()> screenOpened_;
  Micros lag_ = 0;        // how far the game's clock is behind the page's from late timers
  Micros hiddenLag_ = 0;  // and from the page being hidden
  Micros timeOfDayAtStart_ = 0;
  CanvasFrame frame_;
  bool graphics_ = false;
  Micros lastPresentPeriod_ = -1;
  PortControls controls_;
  ConsumedKeyRepeats repeats_;
  WebControls inputs_;
  std::vector<std::string> shownKeys_;  // the wait the pad's key buttons show
  bool shownWorld_ = false;
  bool shownSlotPrompt_ = false;
  int slotsHeldInStorage_ = -1;  // at that wait, when a slot prompt
  std::string announcedNotice_;
  std::vector<uint8_t> overlayRgba_;
  bool overlayShown_ = false;
  bool gamepadSeen_ = false;
  Micros lastGamepadPoll_ = -kGamepadPollPeriod;
};

}  // namespace

std::unique_ptr<Machine> MakeWebMachine(Hardware& hardware, WebOptions options) {
  return std::make_unique<WebMachine>(hardware, options);
}

}  // namespace tileeng
