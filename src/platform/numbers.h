#pragma once
// Real-to-integer conversions of the game's runtime.
#include <cstdint>

namespace tileeng {

// Largest integer <= x, as a real (-0.5 gives -1).
double FloorReal(double x);
// Nearest 16-bit integer, halves to the even integer; outside -32,768..32,767 raises
// error 6, "Overflow".
int16_t RoundToInteger(double x);

}  // namespace tileeng
