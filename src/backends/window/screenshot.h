// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// F12: the 320 x 200 screen as the player sees it, saved as a PNG under
// $XDG_DATA_HOME/tileeng/screenshots (~/.local/share/... by default).
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/hardware.h"
#include "platform/host_result.h"

namespace tileeng {

// "tileeng-YYYYMMDD-HHMMSS-N.png"
std::string ScreenshotFileName(const std::tm& localTime, int number);
// Whether `name` has that form.
bool IsScreenshotFileName(std::string_view name);

// The folder of the screenshots in the game's data directory `dataDirectory`.
std::filesystem::path ScreenshotDirectory(const std::filesystem::path& dataDirectory);

// The first name of this second that is not taken yet, in `directory`.
std::filesystem::path NextScreenshotPath(const std::filesystem::path& directory, const std::tm& localTime);

// Writes the screenshot and gives its path.
Result<std::filesystem::path> SaveScreenshot(const Hardware& hardware);

}  // namespace tileeng
