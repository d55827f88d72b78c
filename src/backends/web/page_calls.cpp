// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/page_calls.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

// The bodies call the page object that page.js defines in the same script.
// JavaScript, which clang-format would take for C++.
// clang-format off
EM_JS(void, tileeng_put_frame, (const uint8_t* rgba), { tileengPage.putFrame(HEAPU8, rgba); });
// The C++ caller is suspended here until the page's promise resolves, while the browser goes on
// with its events; a key callback can therefore run in the middle of a wait.
EM_ASYNC_JS(void, tileeng_wait, (double millis, int wakeOnKey), { await tileengPage.wait(millis, wakeOnKey); });
// Not async, so a key handler can call it while a wait is suspended.
EM_JS(void, tileeng_wake_wait, (), { tileengPage.wakeWait(); });
EM_JS(double, tileeng_millis, (), { return performance.now(); });
EM_JS(double, tileeng_hidden_millis, (), { return tileengPage.hiddenMillis(); });
// Returns a double because the microseconds of a day outgrow 32 bits: 01:02:03.004 gives 3723 *
// 1e6 + 4 * 1e3 = 3,723,004,000.
EM_JS(double, tileeng_local_time_of_day, (), {
  const d = new Date();
  return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1e6 + d.getMilliseconds() * 1e3;
});
EM_JS(void, tileeng_toggle_fullscreen, (), { tileengPage.toggleFullscreen(); });
EM_JS(void, tileeng_show_report, (const char* line), { tileengPage.showReport(UTF8ToString(line)); });
EM_JS(void, tileeng_show_notice, (const char* line), { tileengPage.showNotice(UTF8ToString(line)); });
EM_JS(int, tileeng_gamepad_buttons, (), { return tileengPage.controls.gamepadButtons(); });
EM_JS(int, tileeng_gamepad_stick, (int axis), { return tileengPage.controls.gamepadStick(axis); });
EM_JS(int, tileeng_take_touch, (), { return tileengPage.controls.takeTouch(); });
EM_JS(void, tileeng_put_overlay, (const uint8_t* rgba), { tileengPage.putOverlay(HEAPU8, rgba); });
EM_JS(void, tileeng_hide_overlay, (), { tileengPage.hideOverlay(); });
EM_JS(int, tileeng_first_start, (), { return tileengPage.firstStart() ? 1 : 0; });
EM_JS(void, tileeng_game_ended, (int status), { tileengPage.gameEnded(status); });
// Suspends its caller as tileeng_wait does, so key events may arrive before the result.
EM_ASYNC_JS(int, tileeng_show_key_buttons, (const char* lines, int slotPrompt), {
  return await tileengPage.keyButtons.show(UTF8ToString(lines), slotPrompt !== 0);
});
// The text is heap memory that passes to the C++ side; TakeTouchText frees it.
EM_JS(char*, tileeng_take_touch_text, (), { return tileengStorageText(tileengPage.controls.takeText()); });
EM_JS(void, tileeng_announce_notice, (const char* text), { tileengPage.announceNotice(UTF8ToString(text)); });
EM_JS(int, tileeng_caps_lock_on, (), { return tileengPage.capsLock ? 1 : 0; });
// clang-format on

namespace {

// This and chooseWipe stay empty until OnLeaving and OnWipeChosen fill them, so the exported
// functions below test them before the call.
std::function<bool()> playWouldBeLost;
std::function<void(bool)> chooseWipe;

}  // namespace

// Called by the page between the game's waits: its beforeunload (saves.js) and its settings
// (settings.js).
extern "C" EMSCRIPTEN_KEEPALIVE int tileeng_play_would_be_lost() {
  // Calling an empty std::function throws; with no question set the answer is 0, nothing to lose.
  return playWouldBeLost && playWouldBeLost() ? 1 : 0;
}
// EMSCRIPTEN_KEEPALIVE exports the function even when no C++ code calls it, and extern "C" keeps
// its name unmangled for JavaScript.
extern "C" EMSCRIPTEN_KEEPALIVE void tileeng_choose_wipe(int instant) {
  // A choice made before OnWipeChosen is dropped, not kept for later.
  if (chooseWipe) chooseWipe(instant != 0);
}

namespace tileeng::page {

void PutFrame(const uint8_t* rgba) { tileeng_put_frame(rgba); }
// millis may be infinity, which a double can carry and an integer could not.
void Wait(double millis, bool wakeOnKey) { tileeng_wait(millis, wakeOnKey ? 1 : 0); }
void WakeWait() { tileeng_wake_wait(); }
double Millis() { return tileeng_millis(); }
double HiddenMillis() { return tileeng_hidden_millis(); }
double LocalTimeOfDayMicros() { return tileeng_local_time_of_day(); }
void ToggleFullscreen() { tileeng_toggle_fullscreen(); }
void ShowReport(const char* line) { tileeng_show_report(line); }
void ShowNotice(const char* line) { tileeng_show_notice(line); }
int GamepadButtons() { return tileeng_gamepad_buttons(); }
int GamepadStick(int axis) { return tileeng_gamepad_stick(axis); }
int TakeTouch() { return tileeng_take_touch(); }
void PutOverlay(const uint8_t* rgba) { tileeng_put_overlay(rgba); }
void HideOverlay() { tileeng_hide_overlay(); }
bool FirstStart() { return tileeng_first_start() != 0; }
void GameEnded(int status) { tileeng_game_ended(status); }
int ShowKeyButtons(const char* lines, bool slotPrompt) { return tileeng_show_key_buttons(lines, slotPrompt ? 1 : 0); }
std::string TakeTouchText() {
  char* text = tileeng_take_touch_text();
  // The string makes its own copy, so the buffer must still be freed, and only after this line.
  std::string taken(text);
  std::free(text);
  return taken;
}
void AnnounceNotice(const char* text) { tileeng_announce_notice(text); }
bool CapsLockOn() { return tileeng_caps_lock_on() != 0; }
// Replaces any earlier question. The function is kept until the next call, so whatever it captures
// by reference must live that long.
void OnLeaving(std::function<bool()> question) { playWouldBeLost = std::move(question); }
void OnWipeChosen(std::function<void(bool)> choose) { chooseWipe = std::move(choose); }

}  // namespace tileeng::page
