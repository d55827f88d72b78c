#pragma once
// What the browser backend asks of the page around the canvas (page.js). Only for the
// emscripten build.
#include <cstdint>

namespace tileeng::page {

// Puts one 320 x 200 RGBA picture on the canvas.
void PutFrame(const uint8_t* rgba);
// Gives the browser the thread for `millis` (0: one turn of its event loop). With `wakeOnKey`,
// a key event (WakeWait) ends the wait early.
void Wait(double millis, bool wakeOnKey);
// Ends a Wait with `wakeOnKey` at once.
void WakeWait();
// Milliseconds since the page's navigation started, as performance.now().
double Millis();
// The browser's local time of day, in microseconds since midnight.
double LocalTimeOfDayMicros();
void ToggleFullscreen();
// The run-time error report line, shown as text under the canvas.
void ShowReport(const char* line);
// One line of notice under the canvas (storage not available...).
void ShowNotice(const char* line);
// The game has ended with `status`: the canvas keeps its picture, the page offers to play again.
void GameEnded(int status);

}  // namespace tileeng::page
