// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window settings a player chose last time, kept in $XDG_CONFIG_HOME/tileeng/settings.ini
// (~/.config/... by default) as key=value lines:
//   aspect=4:3|square  integer_scale=0|1  fullscreen=0|1  scale=1..16  wipe=paced|instant
//   key_guide_shown=0|1 (the key guide was shown once, on the first start)
// Unknown keys and bad lines are ignored, so an old or hand-edited file never stops the game.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host_result.h"
#include "window/window_machine.h"

namespace tileeng {

inline constexpr int kMaxWindowScale = 16;

// Nothing when neither XDG_CONFIG_HOME nor HOME is set.
std::optional<std::filesystem::path> WindowSettingsFile();

// Applies the settings found in `text` to `options`; everything else stays as it was.
void ParseWindowSettings(std::string_view text, WindowOptions& options);
std::string FormatWindowSettings(const WindowOptions& options);

// Larger than any settings file: one beyond it is not read.
inline constexpr size_t kMaxWindowSettingsBytes = 64u << 10;

// A missing file changes nothing; one that cannot be read changes nothing either and says why,
// for a warning (the game starts all the same).
Status LoadWindowSettings(WindowOptions& options);
// Replaces the file only when it is completely written (see atomic_file.h).
Status SaveWindowSettings(const WindowOptions& options);

}  // namespace tileeng
