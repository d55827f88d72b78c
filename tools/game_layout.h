#pragma once
// Where the game finds its files, relative to its directory, spelt as the game spells them
// ("Images" and "images\backgrnd\" are two directories on a case-sensitive system), and
// which image files belong together as hero picture and mask.
#include <filesystem>
#include <string>
#include <vector>

namespace tileeng::datatool {

inline const std::filesystem::path kMapFile = std::filesystem::path("maps") / "main1.map";
inline const std::filesystem::path kImageDirectory = "Images";
inline const std::filesystem::path kPictureFile = std::filesystem::path("images") / "backgrnd" / "back01.nif";
inline const std::filesystem::path kPaletteFile = "zk.pal";
inline const std::filesystem::path kSavedDirectory = "saved";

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
