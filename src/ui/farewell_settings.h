// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The two lines of the farewell screen that name where the game's author can be reached.
// Example values: they belong to no real site or person. They are the game's two settings, and
// named as its settings are (lower case), not as its constants.
#include <string_view>

namespace tileeng {

inline constexpr std::string_view homePageLine = "http://www.example.com/veltmoor/";
inline constexpr std::string_view emailLine = "veltmoor@example.com";

}  // namespace tileeng
