// SPDX-License-Identifier: GPL-2.0-or-later
// settings.ini on any text: the window settings parser takes what the good lines set over the
// settings it is given and leaves everything else, a scale and a dead zone in their ranges;
// applying the text twice is applying it once; settings written into the text read back the
// same, and writing the settings the text already gives changes no byte.
#include "fuzz_support.h"
#include "window/window_settings.h"

namespace tileeng::fuzz {
namespace {

void CheckFrom(std::string_view text, const WindowSettings& start) {
  WindowSettings parsed = start;
  std::vector<std::string> problems;
  ParseWindowSettings(text, parsed, &problems);
  FUZZ_CHECK(parsed.scale >= 1 && parsed.scale <= kMaxWindowScale);
  FUZZ_CHECK(parsed.deadZone >= kMinDeadZone && parsed.deadZone <= kMaxDeadZone);

  WindowSettings twice = parsed;
  ParseWindowSettings(text, twice);
  FUZZ_CHECK(twice == parsed);

  // Written into the text over settings that differ in every setting, they read back.
  WindowSettings other;
  other.squarePixels = !parsed.squarePixels;
  other.integerScaling = !parsed.integerScaling;
  other.fullscreen = !parsed.fullscreen;
  other.scale = parsed.scale % kMaxWindowScale + 1;
  other.instantWipe = !parsed.instantWipe;
  other.keyGuideAtStart = !parsed.keyGuideAtStart;
  other.deadZone = parsed.deadZone == kMaxDeadZone ? kMinDeadZone : parsed.deadZone + 1;
  other.keyGuideShown = !parsed.keyGuideShown;
  const std::string written = WriteWindowSettings(text, other);
  WindowSettings read;
  ParseWindowSettings(written, read);
  FUZZ_CHECK(read == other);

  WindowSettings fromDefaults;
  ParseWindowSettings(text, fromDefaults);
  FUZZ_CHECK(WriteWindowSettings(text, fromDefaults) == text);
}

}  // namespace
}  // namespace tileeng::fuzz

TILEENG_FUZZ_TARGET(bytes) {
  const std::string_view text = fuzz::AsText(bytes);
  fuzz::CheckFrom(text, WindowSettings{});
  WindowSettings changed;
  changed.squarePixels = true;
  changed.integerScaling = true;
  changed.fullscreen = true;
  changed.scale = kMaxWindowScale;
  changed.instantWipe = true;
  changed.keyGuideAtStart = true;
  changed.deadZone = kMaxDeadZone;
  changed.keyGuideShown = true;
  fuzz::CheckFrom(text, changed);
}
