// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/settings_page_items.h"

#include <algorithm>
#include <string>

#include "window/window_settings.h"

namespace tileeng {
namespace {

// The lines of the page, in this order.
enum Line : size_t { kAspect, kWholePixels, kFullScreen, kWindowScale, kWipe, kGuide, kDeadZone, kLines };

// The dead zones the page offers; a value settings.ini gives between them is offered too.
constexpr int kDeadZones[] = {10, 15, 20, 25, 30, 40, 50, 60};

// `chosen` is an index into `choices`, counted from 0.
PageSetting Choice(std::string label, std::vector<std::string> choices, size_t chosen) {
  return {std::move(label), std::move(choices), chosen};
}

// "off" has to stay first: SettingsFromPage takes index 1 as true.
PageSetting OnOff(std::string label, bool on) { return Choice(std::move(label), {"off", "on"}, on ? 1 : 0); }

// The offered zones in rising order, with `deadZone` sure to be among them: 35 goes in between 30
// and 40, while 20 is there already and is not added twice.
std::vector<int> DeadZonesWith(int deadZone) {
  std::vector<int> zones(std::begin(kDeadZones), std::end(kDeadZones));
  if (std::find(zones.begin(), zones.end(), deadZone) == zones.end()) {
    // upper_bound gives the first larger zone, so the list stays sorted; a value above 60 goes to
    // the end.
    zones.insert(std::upper_bound(zones.begin(), zones.end(), deadZone), deadZone);
  }
  return zones;
}

}  // namespace

std::vector<PageSetting> SettingsPageOf(const WindowSettings& settings) {
  // Sized up front so that each line is stored at its enum index. A new entry before kLines needs
  // an assignment here and a read in SettingsFromPage.
  std::vector<PageSetting> lines(kLines);
  lines[kAspect] = Choice("Aspect", {"4:3", "square"}, settings.squarePixels ? 1 : 0);
  lines[kWholePixels] = OnOff("Whole-pixel scaling", settings.integerScaling);
  lines[kFullScreen] = OnOff("Full screen", settings.fullscreen);
  std::vector<std::string> scales;
  for (int scale = 1; scale <= kMaxWindowScale; ++scale) scales.push_back(std::to_string(scale) + "x");
  // Scale 1 is index 0, so 3 chooses "3x" at index 2. The scale has to lie in 1 to kMaxWindowScale
  // for the index to fit the list.
  lines[kWindowScale] = Choice("Window scale", scales, static_cast<size_t>(settings.scale - 1));
  lines[kWipe] = Choice("Battle wipe", {"paced", "instant"}, settings.instantWipe ? 1 : 0);
  lines[kGuide] = Choice("Key guide at start", {"first", "always"}, settings.keyGuideAtStart ? 1 : 0);
  const std::vector<int> zones = DeadZonesWith(settings.deadZone);
  std::vector<std::string> zoneNames;
  for (int zone : zones) zoneNames.push_back(std::to_string(zone) + "%");
  // The search cannot miss, since DeadZonesWith put the value in; 35 is found at index 5.
  const auto zone = std::find(zones.begin(), zones.end(), settings.deadZone) - zones.begin();
  lines[kDeadZone] = Choice("Stick dead zone", zoneNames, static_cast<size_t>(zone));
  return lines;
}

// `settings` is a copy, so a field with no line on the page, such as keyGuideShown, comes back as
// it was.
WindowSettings SettingsFromPage(const SettingsPage& page, WindowSettings settings) {
  const std::vector<PageSetting>& lines = page.Settings();
  // The indexing below needs every line; a page with another number of them changes nothing.
  if (lines.size() != kLines) return settings;
  settings.squarePixels = lines[kAspect].chosen == 1;
  settings.integerScaling = lines[kWholePixels].chosen == 1;
  settings.fullscreen = lines[kFullScreen].chosen == 1;
  settings.scale = static_cast<int>(lines[kWindowScale].chosen) + 1;
  settings.instantWipe = lines[kWipe].chosen == 1;
  settings.keyGuideAtStart = lines[kGuide].chosen == 1;
  settings.deadZone = DeadZonesWith(settings.deadZone).at(lines[kDeadZone].chosen);
  return settings;
}

void CopyChangedSettings(const WindowSettings& before, const WindowSettings& after, WindowSettings& into) {
  const auto copy = [&](auto WindowSettings::*field) {
    // `into` is not compared: if the scale is 2 both before and after, a 3 in `into` stays. The
    // field type is auto because bool and int members both pass through here.
    if (before.*field != after.*field) into.*field = after.*field;
  };
  // The fields are listed by hand; one left out would never reach `into`.
  copy(&WindowSettings::squarePixels);
  copy(&WindowSettings::integerScaling);
  copy(&WindowSettings::fullscreen);
  copy(&WindowSettings::scale);
  copy(&WindowSettings::instantWipe);
  copy(&WindowSettings::keyGuideAtStart);
  copy(&WindowSettings::deadZone);
  copy(&WindowSettings::keyGuideShown);
}

SettingsPageKeyResult TakeSettingsPageKey(SettingsPage& page, SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
      page.Select(-1);
      return SettingsPageKeyResult::Taken;
    case SDLK_DOWN:
      page.Select(1);
      return SettingsPageKeyResult::Taken;
    case SDLK_LEFT:
      // When Change returns false the key still counts as Taken, and the window machine then
      // applies and saves nothing.
      return page.Change(-1) ? SettingsPageKeyResult::Changed : SettingsPageKeyResult::Taken;
    case SDLK_RIGHT:
    case SDLK_RETURN:
    case SDLK_SPACE:
      return page.Change(1) ? SettingsPageKeyResult::Changed : SettingsPageKeyResult::Taken;
    case SDLK_ESCAPE:
    // The window machine sends keys here only while the page is open, so F2 closes it here and
    // opens it through MapKeyDown.
    case SDLK_F2:
      page.Close();
      return SettingsPageKeyResult::Taken;
    default:
      return SettingsPageKeyResult::NotTaken;
  }
}

}  // namespace tileeng
