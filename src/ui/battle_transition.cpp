// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/battle_transition.h"

#include "platform/numbers.h"

namespace tileeng {
namespace {

// Draws lines from one fixed point to a stored list of far ends, then fills the screen with the
// same colour. BattleTransition draws the lines only if they could be seen and otherwise just
// accounts for their pixels, while DrawEveryWipeLine always draws them.
constexpr int16_t kCentreX = 159;
constexpr int16_t kCentreY = 119;

WipeLines MakeWipeLines() {
  WipeLines wipe;
  ForEachWipeLine([&wipe](float x, float y) {
    wipe.ends.emplace_back(x, y);
    // Counted from the same start point as DrawLines uses, so a skipped wipe is charged the pixels
    // of a drawn one.
    wipe.pixels += LinePixelsFromScreenPoint(kCentreX, kCentreY, x, y);
  });
  return wipe;
}

void FinalBox(Display& display, int index) { display.FillBox(0, 0, 319, 199, index); }

void DrawLines(Display& display, int index, DrawingTime& time) {
  for (const auto& [x, y] : TheWipeLines().ends)
    time.Plotted(display.DrawLineFromScreenPoint(kCentreX, kCentreY, x, y, index));
}

}  // namespace

const WipeLines& TheWipeLines() {
  // Built at the first call and kept for the rest of the program.
  static const WipeLines wipe = MakeWipeLines();
  return wipe;
}

void BattleTransition(Display& display, float colour) {
  const int index = RoundToInteger(colour);
  DrawingTime time = display.StartDrawingTime();
  const int64_t pixels = TheWipeLines().pixels;
  if (time.SeenWhileDrawing(pixels)) {
    DrawLines(display, index, time);
  } else {
    time.Plotted(pixels);
  }
  time.Finish();
  FinalBox(display, index);
}

void DrawEveryWipeLine(Display& display, float colour) {
  const int index = RoundToInteger(colour);
  DrawingTime time = display.StartDrawingTime();
  DrawLines(display, index, time);
  time.Finish();
  FinalBox(display, index);
}

}  // namespace tileeng
