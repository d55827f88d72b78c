// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/leftover_files.h"

#include "platform/atomic_file.h"
#include "platform/xdg_directories.h"
#include "window/screenshot.h"
#include "window/window_settings.h"

namespace tileeng {

// Sweeps the settings folder and the screenshot folder independently, so having no settings path
// does not keep the screenshots' leftovers from being removed.
void RemoveLeftoversOfWindowFiles() {
  if (const auto settings = WindowSettingsFile()) {
    const std::string name = settings->filename().string();
    // Only temporaries made for exactly this file name match.
    RemoveStaleTemporaries(settings->parent_path(), [&](std::string_view target) { return target == name; });
  }
  if (const auto data = DataDirectory()) RemoveStaleTemporaries(ScreenshotDirectory(*data), IsScreenshotFileName);
}

}  // namespace tileeng
