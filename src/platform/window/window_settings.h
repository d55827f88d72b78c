#pragma once
// The window settings a player chose last time, kept in $XDG_CONFIG_HOME/tileeng/settings.ini
// (~/.config/... by default) as key=value lines:
//   aspect=4:3|square  integer_scale=0|1  fullscreen=0|1  scale=1..16
// Unknown keys and bad lines are ignored, so an old or hand-edited file never stops the game.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/window/window_machine.h"

namespace tileeng {

inline constexpr int kMaxWindowScale = 16;

// Nothing when neither XDG_CONFIG_HOME nor HOME is set.
std::optional<std::filesystem::path> WindowSettingsFile();

// Applies the settings found in `text` to `options`; everything else stays as it was.
void ParseWindowSettings(std::string_view text, WindowOptions& options);
std::string FormatWindowSettings(const WindowOptions& options);

// Best effort: a missing or unreadable file changes nothing; false when the file could not be
// written.
void LoadWindowSettings(WindowOptions& options);
bool SaveWindowSettings(const WindowOptions& options);

}  // namespace tileeng
