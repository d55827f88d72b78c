// SPDX-License-Identifier: GPL-2.0-or-later
// settings.ini on any text: the window settings parser takes what the good lines set over
// the options it is given (the window settings) and leaves everything else; applying the text
// twice is applying it once; and the settings it formats read back to the same options.
#include "fuzz_support.h"
#include "window/window_settings.h"

namespace tileeng::fuzz {
namespace {

bool SameSettings(const WindowOptions& a, const WindowOptions& b) {
  return a.squarePixels == b.squarePixels && a.integerScaling == b.integerScaling && a.fullscreen == b.fullscreen &&
         a.scale == b.scale && a.instantWipe == b.instantWipe && a.keyGuideShown == b.keyGuideShown;
}

void CheckFrom(std::string_view text, const WindowOptions& start) {
  WindowOptions parsed = start;
  ParseWindowSettings(text, parsed);
  FUZZ_CHECK(parsed.scale >= 1 && parsed.scale <= kMaxWindowScale);
  FUZZ_CHECK(parsed.clock == start.clock && parsed.trace == start.trace);

  WindowOptions twice = parsed;
  ParseWindowSettings(text, twice);
  FUZZ_CHECK(SameSettings(twice, parsed));

  // Read back over options that differ in every setting.
  WindowOptions other;
  other.squarePixels = !parsed.squarePixels;
  other.integerScaling = !parsed.integerScaling;
  other.fullscreen = !parsed.fullscreen;
  other.scale = parsed.scale % kMaxWindowScale + 1;
  other.instantWipe = !parsed.instantWipe;
  other.keyGuideShown = !parsed.keyGuideShown;
  ParseWindowSettings(FormatWindowSettings(parsed), other);
  FUZZ_CHECK(SameSettings(other, parsed));
}

}  // namespace
}  // namespace tileeng::fuzz

TILEENG_FUZZ_TARGET(bytes) {
  const std::string_view text = fuzz::AsText(bytes);
  fuzz::CheckFrom(text, WindowOptions{});
  WindowOptions changed;
  changed.squarePixels = true;
  changed.integerScaling = true;
  changed.fullscreen = true;
  changed.scale = kMaxWindowScale;
  changed.instantWipe = true;
  changed.keyGuideShown = true;
  changed.clock = 1234;
  changed.trace = true;
  fuzz::CheckFrom(text, changed);
}
