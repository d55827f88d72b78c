// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the browser backend asks of the page around the canvas (page.js). Only for the
// emscripten build.
#include <cstdint>
#include <functional>
#include <string>

namespace tileeng::page {

// Puts one 320 x 200 RGBA picture on the canvas.
void PutFrame(const uint8_t* rgba);
// Gives the browser the thread for `millis` (0: one turn of its event loop; infinity: until
// WakeWait). With `wakeOnKey`, a key event (WakeWait) ends the wait early. While the page is
// hidden no wait ends.
void Wait(double millis, bool wakeOnKey);
// Ends a Wait with `wakeOnKey` at once.
void WakeWait();
// Milliseconds since the page's navigation started, as performance.now().
double Millis();
// Milliseconds the page has been hidden (another tab in front, the window minimised) so far.
double HiddenMillis();
// The browser's local time of day, in microseconds since midnight.
double LocalTimeOfDayMicros();
void ToggleFullscreen();
// The run-time error report line, shown as text under the canvas.
void ShowReport(const char* line);
// One line of notice under the canvas (storage not available...).
void ShowNotice(const char* line);
// The page's gamepads now (controls.js): bit i set while PadButton i is held on any of them;
// -1 when the browser sees none.
int GamepadButtons();
// The first gamepad's left stick, -32768 to 32767: axis 0 across, 1 down.
int GamepadStick(int axis);
// The oldest event of the on-screen pad: PadButton * 2 + 1 for a press, * 2 for a release,
// kTouchPicture for a touch on the picture, kTouchGuide for the pad's guide button, kTouchKey
// for a tap on a key button, kPageNotice for a notice of the page's (the screenshot button);
// -1 when there is none. The last two each carry a text, which TakeTouchText gives next.
int TakeTouch();
inline constexpr int kTouchPicture = 100;
inline constexpr int kTouchGuide = 101;
inline constexpr int kTouchKey = 102;
inline constexpr int kPageNotice = 103;
// The text of the oldest event with one: a key button's key as KeyByName names it, a notice.
std::string TakeTouchText();
// Shows the overlay canvas over the picture with one 320 x 200 RGBA picture, or hides it.
void PutOverlay(const uint8_t* rgba);
void HideOverlay();
// Shows the on-screen pad's buttons for the keys the game now waits for ("label\tkey" lines,
// key_buttons.h). At a slot prompt waits while the page brings the slots up to date with
// storage, and returns those that hold a game then (bit n - 1 for slot n); else -1.
int ShowKeyButtons(const char* lines, bool slotPrompt);
// The notice the port now shows, as text for assistive technology ("" when none).
void AnnounceNotice(const char* text);
// Caps Lock was on at the last key event.
bool CapsLockOn();
// The page was never opened in this browser before (it remembers that it now has been).
bool FirstStart();
// The game has ended with `status`: the canvas keeps its picture, the page offers to play again.
void GameEnded(int status);
// What the page asks when the player leaves it: whether play would be lost (the page then asks
// the player to stay). Called from the page between the game's waits.
void OnLeaving(std::function<bool()> playWouldBeLost);
// The page's settings chose the battle wipe: paced as on a PC of the game's day, or instant.
void OnWipeChosen(std::function<void(bool instant)> choose);

}  // namespace tileeng::page
