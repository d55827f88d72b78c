// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/window_machine.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ostream>

#include "platform/host_result.h"
#include "platform/runtime_error.h"
#include "port/consumed_key_repeats.h"
#include "port/port_controls.h"
#include "script/script.h"
#include "window/event_wait.h"
#include "window/game_controllers.h"
#include "window/key_latency.h"
#include "window/leftover_files.h"
#include "window/local_time.h"
#include "window/presenter.h"
#include "window/screenshot.h"
#include "window/sdl_key_map.h"
#include "window/settings_page_items.h"
#include "window/window_icon.h"
#include "window/window_settings.h"
#include "window/window_title.h"
#include "window/x11_error_filter.h"

namespace tileeng {
namespace {

using Clock = std::chrono::steady_clock;

// Paced drawing runs ahead of its schedule by up to this much before it sleeps.
constexpr Micros kDrawingLead = 1'000;
constexpr Micros kForever = EventWait::kForever;

class WindowMachine final : public Machine {
 public:
  WindowMachine(Hardware& hardware, WindowOptions options)
      : hardware_(hardware), options_(std::move(options)), start_(Clock::now()), wait_(start_) {
    timeOfDayAtStart_ = options_.clock ? *options_.clock : LocalTimeOfDay(std::chrono::system_clock::now());
    if (options_.script != nullptr) {
      runner_.emplace(*options_.script, hardware_, options_.stateLine, *options_.out);
    }
    if (options_.trace) trace_.emplace(*options_.err);
    RemoveLeftoversOfWindowFiles();
    controls_.Keys().SetDeadZone(options_.settings.deadZone);
  }

  ~WindowMachine() override {
    CloseWindow();
    if (trace_) trace_->PrintSummary();
    if (sdlStarted_) SDL_Quit();
  }

  Micros Now() const override {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_).count();
  }
  Micros TimeOfDayAtStart() const override { return timeOfDayAtStart_; }

  void Service(WaitKind kind, Micros until) override {
    Micros now = Now();
    if (presenter_) wait_.PumpOnceAWake(kind, now, handler_);
    AdvanceControls(now);
    RunScript(kind, now);
    PresentIfDue(now);
    title_.RestoreIfDue(presenter_.get(), now);
    if (until <= now) return;

    // Whatever comes first: the wait's end, the next picture, the script's next command, the
    // title's reset.
    Micros end = until;
    bool precise = false;
    switch (kind) {
      case WaitKind::KeyPoll:
        // The game cannot tell how long an empty key poll lasted: nothing is due until a key
        // comes, unless a picture waits to be shown in the next refresh period.
        if (presenter_) end = presenter_->Outdated(hardware_) ? std::max(until, NextPeriodStart(now)) : kForever;
        if (keyPollWake_ > 0) end = std::min(end, now + keyPollWake_);
        break;
      case WaitKind::Drawing:
        if (until - now < kDrawingLead) return;
        break;
      case WaitKind::Retrace:
        // The bit cannot change before its next edge, and the game, polling it, cannot tell a
        // longer poll: one wake at the edge instead of one every millisecond.
        end = std::max(until, NextRetraceEdge(now));
        break;
      case WaitKind::Sleep:
        break;
    }
    if (title_.ResetAt() >= 0) end = std::min(end, std::max(title_.ResetAt(), now + 1));
    // A held direction's next repeat and the end of the first-start guide come on time.
    if (std::optional<Micros> due = controls_.NextDueAt()) end = std::min(end, std::max(*due, now + 1));
    if (runner_ && runner_->Started() && runner_->NextCommandTime() <= end) {
      end = runner_->NextCommandTime();
      precise = true;
    }
    wait_.Until(end, precise, presenter_ != nullptr, handler_);
    if (runner_ && runner_->Started()) runner_->RunDue(Now());
  }

  void EnterGraphicsMode() override {
    if (presenter_) return;
    if (!sdlStarted_) {
      if (SDL_Init(0) != 0) FailGraphicsMode(SDL_GetError());
      sdlStarted_ = true;
    }
    IgnoreWakeupToClosedWindow();  // first, so that SDL's own handler passes errors on to it
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) FailGraphicsMode(SDL_GetError());
    if (!RealDisplay()) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      FailGraphicsMode("no display found (is DISPLAY or WAYLAND_DISPLAY set?)");
    }
    std::string error;
    presenter_ = Presenter::Open(options_, &error);
    if (!presenter_) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      FailGraphicsMode(error);
    }
    SetWindowIcon(presenter_->Window());
    // Events the game never sees would only wake the waits.
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    SDL_EventState(SDL_KEYUP, SDL_IGNORE);
    lastPresentPeriod_ = -1;
    title_.ShowHint(*presenter_);
    StartControllers();
    ShowGuideOnFirstStart();
  }

  void LeaveGraphicsMode() override { CloseWindow(); }

  // Someone can answer "Hit any key" only through an open window, and never during a replay.
  bool Interactive() const override { return presenter_ != nullptr && runner_ == std::nullopt; }
  void KeyConsumed(KeyPress key) override { repeats_.Consume(key); }

  void ShowFatalReport(const std::string& reportLine) override {
    // Started from a terminal, the report on standard error is seen; from a desktop it is not.
    // SDL needs no initialisation for this; without a display it fails, which is fine.
    if (runner_ || isatty(STDERR_FILENO)) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, WindowTitle::kTitle, reportLine.c_str(),
                             presenter_ ? presenter_->Window() : nullptr);
  }

  bool DrawingPaced(bool) const override { return !options_.settings.instantWipe; }

  void WaitsFor(const KeyWait& wait) override { controls_.WaitsFor(wait, Now()); }
  void WakeKeyPollsWithin(Micros longest) override { keyPollWake_ = longest; }
  void Notify(const std::string& text) override { controls_.Notify(text, Now()); }

 private:
  // No window is no error of the game: the program says why and ends.
  [[noreturn]] static void FailGraphicsMode(const std::string& why) {
    throw HostFailure({"cannot open a window: " + why});
  }

  // With no display SDL falls back to a driver that shows nothing; a game nobody can see would
  // run on unnoticed. Only asked for by name is it taken.
  static bool RealDisplay() {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "offscreen" && driver != "dummy") return true;
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    return requested != nullptr && driver == requested;
  }

  void CloseWindow() {
    if (!presenter_) return;
    wait_.SetControllers(nullptr);
    controllers_.reset();
    presenter_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void RunScript(WaitKind kind, Micros now) {
    if (!runner_) return;
    if (!runner_->Started()) {
      if (kind != WaitKind::KeyPoll) return;
      runner_->Start(now);
    }
    runner_->RunDue(now);
  }

  // At most once a refresh period, and only when the picture would differ.
  void PresentIfDue(Micros now) {
    if (!presenter_) return;
    const Micros period = now / kRefreshPeriod;
    if (period == lastPresentPeriod_ || !presenter_->Outdated(hardware_)) return;
    presenter_->Present(hardware_, controls_.Overlay());
    lastPresentPeriod_ = period;
    if (trace_) trace_->Presented(Now());
  }

  void HandleEvent(const SDL_Event& event) {
    const bool swallowText = swallowText_;
    const bool textRepeats = textRepeats_;
    swallowText_ = false;
    textRepeats_ = false;
    switch (event.type) {
      case SDL_QUIT:
        throw ProgramEnd{};
      case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        break;
      case SDL_KEYDOWN:
        HandleKeyDown(event.key);
        break;
      case SDL_TEXTINPUT:
        if (!swallowText) HandleText(event.text.text, textRepeats);
        break;
      default:
        if (controllers_ && controllers_->Handle(event, Now(), controls_.EscTaken(hardware_.keys), controls_.Keys())) {
          DeliverControls();
        }
        break;
    }
  }

  void HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
      case SDL_WINDOWEVENT_CLOSE:
        throw ProgramEnd{};
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (presenter_) presenter_->Invalidate();
        break;
      default:
        break;
    }
  }

  void HandleKeyDown(const SDL_KeyboardEvent& event) {
    const KeyDownAction action = MapKeyDown(event.keysym.sym, event.keysym.mod);
    // The text event that X sends right behind a key handled here (Alt+letter) is not typed.
    swallowText_ = action.kind != KeyDownAction::Kind::Text;
    const bool repeat = event.repeat != 0;
    // The settings page takes the keys while it is open: the game sees none of them.
    if (controls_.Settings().IsOpen() && action.kind != KeyDownAction::Kind::Screenshot) {
      swallowText_ = true;
      SettingsPageKey(event.keysym.sym);
      return;
    }
    switch (action.kind) {
      case KeyDownAction::Kind::Text:
        textRepeats_ = repeat;  // the text event behind it tells the character
        break;
      case KeyDownAction::Kind::Key:
        if (repeats_.Passes(action.key, repeat)) Deliver(action.key);
        break;
      case KeyDownAction::Kind::NoText:
        // Shift on its way to "?" leaves the guide as it is.
        if (!controls_.GuideShown()) hardware_.keys.PressWithoutText();
        break;
      case KeyDownAction::Kind::ToggleFullscreen:
        ToggleFullscreen();
        break;
      case KeyDownAction::Kind::Screenshot:
        TakeScreenshot();
        DeliverControls();
        break;
      case KeyDownAction::Kind::ToggleGuide:
        controls_.ToggleGuide();
        DeliverControls();
        break;
      case KeyDownAction::Kind::ToggleSettings:
        controls_.Settings().Open(SettingsPageOf(options_.settings));
        controls_.SettingsChanged();
        DeliverControls();
        break;
    }
  }

  void SettingsPageKey(SDL_Keycode sym) {
    SettingsPage& page = controls_.Settings();
    const SettingsPageKeyResult result = TakeSettingsPageKey(page, sym);
    if (result == SettingsPageKeyResult::NotTaken) return;
    if (result == SettingsPageKeyResult::Changed) ApplySettings(SettingsFromPage(page, options_.settings));
    controls_.SettingsChanged();
    DeliverControls();
  }

  // A change on the settings page holds at once, and from now on: settings.ini keeps it.
  void ApplySettings(const WindowSettings& changed) {
    WindowSettings& now = options_.settings;
    if (changed.squarePixels != now.squarePixels || changed.integerScaling != now.integerScaling)
      presenter_->SetPictureShape(changed.squarePixels, changed.integerScaling);
    if (changed.fullscreen != presenter_->Fullscreen()) presenter_->ToggleFullscreen();
    if (changed.scale != now.scale || changed.squarePixels != now.squarePixels)
      presenter_->SetWindowScale(changed.scale);
    controls_.Keys().SetDeadZone(changed.deadZone);
    // Only what the player changed: the command line's other choices stay this run's.
    CopyChangedSettings(now, changed, options_.remembered);
    now = changed;
    KeepSettings();
  }

  void HandleText(const char* text, bool repeat) {
    if (controls_.Settings().IsOpen()) return;
    const bool capsLock = (SDL_GetModState() & KMOD_CAPS) != 0;
    for (const char* c = text; *c != '\0'; ++c) {
      if (capsLock) controls_.TypedWithCapsLock(*c, Now());
      std::optional<KeyPress> key = MapTextCharacter(*c);
      if (key && repeats_.Passes(*key, repeat)) Deliver(*key);
    }
    if (capsLock) DeliverControls();
  }

  void Deliver(KeyPress key) {
    // A key typed on the guide closes it and goes no further, its repeats neither: Esc held to
    // close the guide must not end the game.
    if (controls_.CloseGuideForKey()) {
      repeats_.Consume(key);
      DeliverControls();
      return;
    }
    const bool earlierKeysTaken = hardware_.keys.Empty();
    hardware_.keys.Press(key);
    if (trace_) trace_->KeyEvent(Now(), key, earlierKeysTaken);
  }

  void StartControllers() {
    controllers_.emplace();
    std::string error, notice;
    if (!controllers_->Start(&error, &notice)) {
      *options_.err << "tileeng: game controllers are not available: " << error << '\n';
      controllers_.reset();
      return;
    }
    if (!notice.empty()) *options_.err << "tileeng: " << notice << '\n';
    wait_.SetControllers(&*controllers_);
  }

  void AdvanceControls(Micros now) {
    controls_.Advance(now);
    DeliverControls();
  }

  // The controllers' keys into the queue; a changed guide or picker drawn again.
  void DeliverControls() {
    for (KeyPress key : controls_.TakeKeys()) Deliver(key);
    if (!controls_.TakeOverlayChanged()) return;
    if (presenter_) presenter_->Invalidate();
    if (trace_) trace_->PickerOffers(controls_.Keys().Picker());
  }

  // A replay is no new player: its pictures stay the game's own.
  void ShowGuideOnFirstStart() {
    if ((options_.settings.keyGuideShown && !options_.settings.keyGuideAtStart) || runner_) return;
    controls_.ShowGuideOnFirstStart(Now());
    if (options_.remembered.keyGuideShown) return;
    options_.remembered.keyGuideShown = options_.settings.keyGuideShown = true;
    KeepSettings();
  }

  void ToggleFullscreen() {
    presenter_->ToggleFullscreen();
    options_.remembered.fullscreen = options_.settings.fullscreen = presenter_->Fullscreen();
    KeepSettings();
  }

  void KeepSettings() {
    if (Status saved = SaveWindowSettings(options_); !saved)
      *options_.err << "tileeng: cannot keep the window settings: " << saved.error().message << '\n';
  }

  void TakeScreenshot() {
    if (Result<std::filesystem::path> file = SaveScreenshot(hardware_)) {
      *options_.err << "tileeng: screenshot " << file->string() << '\n';
      title_.ShowMessage(*presenter_, "screenshot " + file->string(), Now());
      controls_.Notify("Screenshot saved: " + file->filename().string(), Now());
    } else {
      *options_.err << "tileeng: screenshot failed: " << file.error().message << '\n';
      title_.ShowMessage(*presenter_, "screenshot failed", Now());
      controls_.Notify("Screenshot failed: " + file.error().message, Now());
    }
  }

  Hardware& hardware_;
  WindowOptions options_;
  Clock::time_point start_;
  Micros timeOfDayAtStart_ = 0;
  std::optional<ScriptRunner> runner_;
  std::optional<KeyLatencyTrace> trace_;
  std::unique_ptr<Presenter> presenter_;
  EventWait wait_;
  const EventWait::Handler handler_ = [this](const SDL_Event& event) { HandleEvent(event); };
  bool sdlStarted_ = false;
  bool swallowText_ = false;
  bool textRepeats_ = false;  // the key event before the next text event was a repeat
  ConsumedKeyRepeats repeats_;
  Micros lastPresentPeriod_ = -1;
  Micros keyPollWake_ = 0;  // 0: an empty key poll waits for as long as nothing is due
  WindowTitle title_;
  std::optional<GameControllers> controllers_;
  PortControls controls_;
};

}  // namespace

std::unique_ptr<Machine> MakeWindowMachine(Hardware& hardware, WindowOptions options) {
  return std::make_unique<WindowMachine>(hardware, std::move(options));
}

}  // namespace tileeng
