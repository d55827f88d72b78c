// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the game finds its files in its directory, spelt as the game spells them: DOS names,
// so "Images" and "images\backgrnd\" are two directories on a case-sensitive system. The host
// paths of the same places serve the programs that build, check and install a game directory.
#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

namespace tileeng::layout {

inline constexpr std::string_view kMapDirectory = "maps\\";
inline constexpr std::string_view kMapFile = "main1.map";
inline constexpr std::string_view kImageDirectory = "Images";
inline constexpr std::string_view kPictureDirectory = "images\\backgrnd\\";  // two levels down
inline constexpr std::string_view kPictureExtension = ".nif";
inline constexpr std::string_view kBattlePicture = "back01";
inline constexpr std::string_view kPaletteFile = "zk.pal";
inline constexpr std::string_view kSavedDirectory = "saved";

// A DOS path of the layout ("images\backgrnd\") as a path relative to the game directory.
inline std::filesystem::path HostPath(std::string_view dosPath) {
  std::filesystem::path path;
  size_t start = 0;
  while (start < dosPath.size()) {
    const size_t end = std::min(dosPath.find('\\', start), dosPath.size());
    if (end > start) path /= std::string(dosPath.substr(start, end - start));
    start = end + 1;
  }
  return path;
}

inline std::filesystem::path MapPath() { return HostPath(kMapDirectory) / std::string(kMapFile); }
inline std::filesystem::path ImageDirectoryPath() { return HostPath(kImageDirectory); }
inline std::filesystem::path BattlePicturePath() {
  return HostPath(kPictureDirectory) / (std::string(kBattlePicture) + std::string(kPictureExtension));
}
inline std::filesystem::path PaletteFilePath() { return HostPath(kPaletteFile); }
inline std::filesystem::path SavedDirectoryPath() { return HostPath(kSavedDirectory); }

}  // namespace tileeng::layout
