// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The whole world map in one picture: each cell drawn as the view draws it (the tile of its
// code copied, nothing for a code without an image), and the hero on the start cell.
#include <array>
#include <filesystem>

#include "assets/loaders.h"
#include "platform/png_file.h"
#include "tools/asset_files.h"
#include "tools/map_area.h"

namespace tileeng::datatool {

struct WorldAssets {
  MapArea map;
  std::array<TilePixels, kImageSlotCount> images{};
  DacPalette palette{};
};

// Reads the map, the 47 images and zk.pal of a game directory; throws ToolError.
WorldAssets LoadWorldAssets(const std::filesystem::path& gameDirectory);

// The filled area, or with `wholeGrid` all columns and rows -11 to 100, 16 pixels a cell, as
// an indexed image with the palette's colours.
PngImage RenderWorld(const WorldAssets& assets, bool wholeGrid);

}  // namespace tileeng::datatool
