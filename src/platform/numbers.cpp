#include "platform/numbers.h"

#include <cmath>

#include "platform/locations.h"
#include "platform/runtime_error.h"

namespace tileeng {

double FloorReal(double x) { return std::floor(x); }

int16_t RoundToInteger(double x) {
  if (std::isnan(x)) RaiseRuntimeError(kOverflow, loc::kRoundToInteger);
  // Rounded by hand so the result does not depend on the floating-point environment.
  double down = std::floor(x);
  double rest = x - down;  // exact for every double
  double rounded = down;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0)) rounded = down + 1.0;
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) RaiseRuntimeError(kOverflow, loc::kRoundToInteger);
  return static_cast<int16_t>(rounded);
}

}  // namespace tileeng
