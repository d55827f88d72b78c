// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/game_files.h"

#include <algorithm>

#include "assets/loaders.h"
#include "core/tile_table.h"

namespace tileeng::datatool {

// Maps image slot numbers to file paths and names, and works out from HeroSlotsFor which slots
// form the hero's picture and mask pairs. A slot indexes ImageFileNames() as it stands, so it must
// be in range.
std::filesystem::path ImagePath(int slot) { return kImageDirectory / std::string(ImageFileNames()[slot]); }

std::string ImageBaseName(int slot) { return ImagePath(slot).stem().string(); }

// Built on the first call and kept. Four facings times two walk frames give at most 8 pairs; a
// pose without slots is left out.
const std::vector<HeroImagePair>& HeroImagePairs() {
  static const std::vector<HeroImagePair> pairs = [] {
    std::vector<HeroImagePair> all;
    for (int16_t facing = 1; facing <= 4; ++facing) {
      for (int16_t walkFrame = 1; walkFrame <= 2; ++walkFrame) {
        std::optional<HeroSlots> slots = HeroSlotsFor(facing, walkFrame);
        if (slots) all.push_back({slots->sprite, slots->mask});
      }
    }
    return all;
  }();
  return pairs;
}

bool IsHeroSprite(int slot) {
  const auto& pairs = HeroImagePairs();
  return std::any_of(pairs.begin(), pairs.end(), [slot](const HeroImagePair& p) { return p.sprite == slot; });
}

bool IsHeroMask(int slot) {
  const auto& pairs = HeroImagePairs();
  return std::any_of(pairs.begin(), pairs.end(), [slot](const HeroImagePair& p) { return p.mask == slot; });
}

}  // namespace tileeng::datatool
