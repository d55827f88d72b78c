// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Palette effects on the DAC: the snapshot PaletteStore, fades between it and one solid
// colour paced by the vertical retrace, and retrace waits. None of them touches a pixel.
#include <array>
#include <cstdint>

#include "platform/display.h"

namespace tileeng {

// Colour 0 to 255 by component 0 red, 1 green, 2 blue; DAC values 0 to 63.
using PaletteStore = std::array<std::array<uint8_t, 3>, 256>;

// A solid colour to fade to or from, as DAC components.
struct DacColour {
  int16_t red = 0;
  int16_t green = 0;
  int16_t blue = 0;
};
inline constexpr DacColour kBlack{0, 0, 0};

// Reads all 256 DAC colours into `store`.
void CapturePalette(Display& display, PaletteStore& store);

// Frames n = 0 .. steps from `store` to the solid colour, one per retrace, then every colour
// set to the solid colour. A steps of 0 fades as a steps of 1; a negative steps shows no
// frame and jumps to the end colours.
void FadeToColour(Display& display, const PaletteStore& store, DacColour colour, int16_t steps);
// The mirror image: frames n = steps .. 0, ending on `store`.
void FadeFromColour(Display& display, const PaletteStore& store, DacColour colour, int16_t steps);

// Returns at the start of the display period after the next retrace.
void WaitFrame(Display& display);
// Returns at the start of the `count`-th retrace that begins after the call; at once for
// a count of 0 or less.
void WaitRetraces(Display& display, int16_t count);

// One frame of a fade, without a wait: all 768 components of frame n of `steps` (> 0) sent to
// the DAC from colour 0, each FadeValue(stored, target, n, steps).
void WriteFadeFrame(Display& display, const PaletteStore& store, const std::array<int, 3>& target, int n, int steps);

// The component sent in frame n of a fade from `stored` to `target` over `steps` (> 0):
// stored + (target - stored) * n / steps, rounded to nearest with halves to even.
int FadeValue(int stored, int target, int n, int steps);

}  // namespace tileeng
