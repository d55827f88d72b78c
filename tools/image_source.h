// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// data/images/<name>.txt: "legend: C N" lines (N a palette index or, in a hero picture, the
// word "clear"), then 16 rows of 16 legend characters.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/block_file.h"

namespace tileeng::datatool {

inline constexpr int kTilePixels = kTileSize * kTileSize;
using TilePixels = std::array<uint8_t, kTilePixels>;

struct ImageSource {
  TilePixels pixels{};  // 0 where clear
  std::array<bool, kTilePixels> clear{};
};

// Throws ToolError "FILE:LINE: reason". "clear" is accepted only when `heroPicture`.
ImageSource ParseImageSource(const std::filesystem::path& file, std::string_view text, bool heroPicture);

// The hero mask of a picture: 255 where the background shows through, 0 under the hero.
TilePixels MaskOf(const ImageSource& image);

}  // namespace tileeng::datatool
