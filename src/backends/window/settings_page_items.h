// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window's settings as the lines of the port's settings page, and back, and the keys that
// work the page.
#include <SDL_keycode.h>

#include <vector>

#include "port/settings_page.h"
#include "window/window_options.h"

namespace tileeng {

std::vector<PageSetting> SettingsPageOf(const WindowSettings& settings);
// `settings` with what the page's lines now choose.
WindowSettings SettingsFromPage(const SettingsPage& page, WindowSettings settings);
// Each setting that differs between `before` and `after` takes its value from `after` in `into`.
void CopyChangedSettings(const WindowSettings& before, const WindowSettings& after, WindowSettings& into);

// Up and down choose a line, left and right (Enter, Space) change its value, Esc or F2 close
// the page; other keys are not the page's.
enum class SettingsPageKeyResult { NotTaken, Taken, Changed };
SettingsPageKeyResult TakeSettingsPageKey(SettingsPage& page, SDL_Keycode key);

}  // namespace tileeng
