// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// GIMP palette files (.gpl) of the game's 256 colours, with the palette file's stored address
// kept in a comment so that a palette file comes back byte for byte.
#include <filesystem>
#include <string>
#include <string_view>

#include "tools/asset_files.h"

namespace tileeng::datatool {

std::string GimpPaletteText(const PaletteFile& palette, std::string_view name);
// Throws ToolError "FILE:LINE: reason"; needs exactly 256 colours of values 0 to 255.
PaletteFile ParseGimpPalette(const std::filesystem::path& file, std::string_view text);

}  // namespace tileeng::datatool
