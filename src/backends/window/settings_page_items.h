// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window's settings as the lines of the port's settings page, and back.
#include <vector>

#include "port/settings_page.h"
#include "window/window_options.h"

namespace tileeng {

std::vector<PageSetting> SettingsPageOf(const WindowSettings& settings);
// `settings` with what the page's lines now choose.
WindowSettings SettingsFromPage(const SettingsPage& page, WindowSettings settings);
// Each setting that differs between `before` and `after` takes its value from `after` in `into`.
void CopyChangedSettings(const WindowSettings& before, const WindowSettings& after, WindowSettings& into);

}  // namespace tileeng
