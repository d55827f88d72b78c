// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window settings a player chose, kept in $XDG_CONFIG_HOME/tileeng/settings.ini
// (~/.config/... by default) as key=value lines:
//   aspect=4:3|square  integer_scale=0|1  fullscreen=0|1  scale=1..16  wipe=paced|instant
//   key_guide=first|always (the key guide at the first start only, or at every start)
//   dead_zone=5..60 (percent of the controller stick's travel)
//   key_guide_shown=0|1 (the key guide was shown once, on the first start)
// The file stays as the player wrote it: a write changes only the values of the settings that
// changed, in their own lines, and adds a line for a setting the file lacks; comments, unknown
// keys, blank lines and their order stay. A value the game cannot use is named on standard
// error, kept in the file, and the setting's default used for the run.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_result.h"
#include "window/window_options.h"

namespace tileeng {

inline constexpr int kMaxWindowScale = 16;
inline constexpr int kMinDeadZone = 5;
inline constexpr int kMaxDeadZone = 60;

// Nothing when neither XDG_CONFIG_HOME nor HOME is set.
std::optional<std::filesystem::path> WindowSettingsFile();

// The settings that `text` gives over `settings`; each unusable value leaves its setting as it
// was and is named in `problems` (when given) as "settings.ini:LINE: KEY=VALUE: reason".
void ParseWindowSettings(std::string_view text, WindowSettings& settings, std::vector<std::string>* problems = nullptr);
// `text` with `settings` written in: the last line of a setting whose value differs from what
// `text` gives it (its default where `text` gives none or an unusable one) gets the new value;
// a setting with no line gets one at the end. Nothing else changes.
std::string WriteWindowSettings(std::string_view text, const WindowSettings& settings);

// Larger than any settings file: one beyond it is not read.
inline constexpr size_t kMaxWindowSettingsBytes = 64u << 10;

// Reads the file into options.remembered and options.settings. A missing file changes nothing;
// one that cannot be read changes nothing either and says why, for a warning (the game starts
// all the same). Unusable values are named on *options.err.
Status LoadWindowSettings(WindowOptions& options);
// Writes options.remembered into the file as it is now (see WriteWindowSettings); the file is
// replaced only when it is completely written (see atomic_file.h).
Status SaveWindowSettings(const WindowOptions& options);

}  // namespace tileeng
