// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The files of a game directory as host paths relative to it, and which image files belong
// together as hero picture and mask.
#include <filesystem>
#include <string>
#include <vector>

#include "assets/game_layout.h"

namespace tileeng::datatool {

inline const std::filesystem::path kMapFile = layout::MapPath();
inline const std::filesystem::path kImageDirectory = layout::ImageDirectoryPath();
inline const std::filesystem::path kPictureFile = layout::BattlePicturePath();
inline const std::filesystem::path kPaletteFile = layout::PaletteFilePath();
inline const std::filesystem::path kSavedDirectory = layout::SavedDirectoryPath();

// Image file of a slot, relative to the game directory.
std::filesystem::path ImagePath(int slot);
// Its name without ".mdt".
std::string ImageBaseName(int slot);

struct HeroImagePair {
  int sprite = 0;
  int mask = 0;
};
// Every pose of the hero, each once.
const std::vector<HeroImagePair>& HeroImagePairs();
bool IsHeroSprite(int slot);
bool IsHeroMask(int slot);

}  // namespace tileeng::datatool
