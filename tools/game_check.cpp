// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/game_check.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <system_error>

#include "assets/loaders.h"
#include "platform/dos_path.h"
#include "tools/asset_files.h"
#include "tools/battle_picture.h"
#include "tools/file_bytes.h"
#include "tools/game_files.h"
#include "tools/map_file.h"
#include "tools/map_rules.h"
#include "tools/tool_error.h"

namespace tileeng::datatool {

namespace {

// Goes through one game directory and gathers its problems in the order they are found. An object
// serves a single Run, since the lists are not cleared.
class Checker {
 public:
  explicit Checker(std::filesystem::path gameDirectory) : root_(std::move(gameDirectory)) {}

  std::vector<std::string> Run() {
    std::error_code ec;
    if (!std::filesystem::is_directory(root_, ec)) {
      // Stops here, because every later check would only repeat that something below this
      // directory is missing.
      Report(root_, "no such directory");
      return problems_;
    }
    CheckMap();
    CheckImages();
    Parsed(kPictureFile, ParsePictureFile);
    Parsed(kPaletteFile, ParsePaletteFile);
    // Located accepts a last part of the wrong kind, so a plain file with this name gets past it
    // and is caught by the second test.
    if (Located(kSavedDirectory, true) && !std::filesystem::is_directory(root_ / kSavedDirectory, ec))
      Report(root_ / kSavedDirectory, "not a directory");
    return problems_;
  }

 private:
  void Report(const std::filesystem::path& path, const std::string& reason) {
    problems_.push_back(path.string() + ": " + reason);
  }

  // Whether `relative` exists spelt exactly so. Otherwise reports the first component that
  // differs from the game's spelling, when the game would still find the file ignoring case
  // (looked up as the game does), or the first one that is not there; each once, so a missing
  // directory is one problem. A last component of the other kind counts as there: the caller
  // says what is wrong with it.
  bool Located(const std::filesystem::path& relative, bool isDirectory) {
    std::vector<std::filesystem::path> actual;  // the names the game finds, while it finds them
    // Follows the names as they are on disk, whereas `spelt` below follows the game's spelling.
    // Comparing the two walks shows a wrong name.
    std::filesystem::path at = root_;
    dos::Lookup stopped{dos::LookupStatus::Found, {}, 0};
    for (auto part = relative.begin(); part != relative.end(); ++part) {
      const bool last = std::next(part) == relative.end();
      const dos::Lookup found = dos::FindEntry(at, part->string(),
                                               last && !isDirectory ? dos::EntryKind::File : dos::EntryKind::Directory);
      if (found.status == dos::LookupStatus::Found)
        at = found.path;
      else if (last && found.status == dos::LookupStatus::WrongKind)
        at /= *part;
      else {
        stopped = found;
        break;
      }
      actual.push_back(at.filename());
    }
    // A name the game cannot even look at (a link that loops, a directory it may not read)
    // stops the game however it is spelt.
    if (stopped.status == dos::LookupStatus::Failed || stopped.status == dos::LookupStatus::AccessDenied) {
      // insert tells whether the path is new. Many images share a directory, and without this each
      // of them would repeat the same line.
      if (reported_.insert(stopped.path.string()).second)
        Report(stopped.path, std::string("the game cannot look it up: ") + std::strerror(stopped.systemError));
      return false;
    }
    // True only if the first walk got through every part: for images/backgrnd/back01.nif, stopping
    // at the second part leaves 1 name of 3.
    const bool found = actual.size() == static_cast<size_t>(std::distance(relative.begin(), relative.end()));
    std::filesystem::path spelt = root_;
    size_t index = 0;
    for (auto part = relative.begin(); part != relative.end(); ++part, ++index) {
      const std::filesystem::path here = spelt / *part;
      const bool last = std::next(part) == relative.end();
      std::error_code ec;
      if (found && actual[index] != *part) {
        if (reported_.insert(here.string()).second)
          Report(here, "misnamed: found \"" + actual[index].string() + "\", the game's name is \"" + part->string() +
                           "\" (names must match exactly)");
        return false;
      }
      // When the first walk stopped, the exact spelling is tested from the top. If the game's
      // "Images" is on disk as "images" and lacks the file, a file system that tells case apart
      // gives "missing directory" for "Images", not "missing" for the file.
      if (!found && !std::filesystem::exists(std::filesystem::symlink_status(here, ec))) {
        if (reported_.insert(here.string()).second)
          Report(here, !last || isDirectory ? "missing directory" : "missing");
        return false;
      }
      spelt = here;
    }
    return found;
  }

  // Reads and parses `relative` with `parse`, reporting what keeps it from loading.
  template <typename Parse>
  auto Parsed(const std::filesystem::path& relative, Parse parse)
      -> std::optional<decltype(parse(relative, std::span<const uint8_t>()))> {
    // A file is read only if its whole path is spelt exactly, so a misnamed one gives a single
    // problem and its contents are not looked at.
    if (!Located(relative, false)) return std::nullopt;
    try {
      const std::filesystem::path file = root_ / relative;
      return parse(file, ReadFileBytes(file, kMaxAssetFileBytes));
    } catch (const ToolError& error) {
      // Added directly and not through Report, which would put the path in front of a text that
      // already begins with it.
      problems_.push_back(error.what());
      return std::nullopt;
    }
  }

  void CheckMap() {
    std::optional<MapArea> map = Parsed(kMapFile, ParseMapFile);
    if (!map) return;
    for (const MapProblem& problem : FindMapProblems(*map)) Report(root_ / kMapFile, CellProblemText(problem));
  }

  void CheckImages() {
    std::array<std::optional<ImageFile>, kImageSlotCount> images;
    // All slots are loaded before any pair is compared, since a pair needs two of them. One that
    // fails stays empty and its problem is already listed.
    for (int slot = 0; slot < kImageSlotCount; ++slot) images[slot] = Parsed(ImagePath(slot), ParseImageFile);
    for (const HeroImagePair& pair : HeroImagePairs()) {
      if (!images[pair.sprite] || !images[pair.mask]) continue;
      int wrong = 0;
      int firstAt = 0;
      for (int i = 0; i < kTilePixels; ++i) {
        // A pixel counts as wrong where the mask is 255 and the sprite is not 0. The increment
        // comes last in the condition, so it runs for wrong pixels only, and firstAt keeps the
        // first. In a tile 16 pixels wide, index 35 is reported as x 3, y 2.
        if (images[pair.mask]->pixels[i] == 255 && images[pair.sprite]->pixels[i] != 0 && wrong++ == 0) firstAt = i;
      }
      if (wrong > 0)
        Report(root_ / ImagePath(pair.sprite), "not 0 where its mask " + ImagePath(pair.mask).filename().string() +
                                                   " is 255 (" + std::to_string(wrong) + " pixel(s), the first at x " +
                                                   std::to_string(firstAt % kTileSize) + ", y " +
                                                   std::to_string(firstAt / kTileSize) + ")");
    }
  }

  std::filesystem::path root_;
  std::vector<std::string> problems_;
  // Paths that Located has reported. Report itself does not consult it, so several bad cells of
  // one map are all listed.
  std::set<std::string> reported_;
};

}  // namespace

std::vector<std::string> CheckGameDirectory(const std::filesystem::path& gameDirectory) {
  return Checker(gameDirectory).Run();
}

std::vector<std::string> CheckGameWarnings(const std::filesystem::path& gameDirectory) {
  const std::filesystem::path pictureFile = gameDirectory / kPictureFile;
  const std::filesystem::path paletteFile = gameDirectory / kPaletteFile;
  DacPalette picture{}, game{};
  try {
    picture = ParsePictureFile(pictureFile, ReadFileBytes(pictureFile, kMaxAssetFileBytes)).palette;
    game = ParsePaletteFile(paletteFile, ReadFileBytes(paletteFile, kMaxAssetFileBytes)).palette;
  } catch (const ToolError&) {
    // No warning can be given unless both palettes load. A file that does not parse is a matter
    // for CheckGameDirectory.
    return {};
  }
  auto rgb = [](const DacPalette& palette, int colour) {
    // A palette is a flat run of three components for each colour, so colour 27 starts at 81.
    const size_t at = static_cast<size_t>(colour) * 3;
    return std::to_string(palette[at]) + " " + std::to_string(palette[at + 1]) + " " + std::to_string(palette[at + 2]);
  };
  std::string far;
  for (int colour : kPanelColours) {
    const size_t at = static_cast<size_t>(colour) * 3;
    bool differs = false;
    // Each component is judged by itself, and a difference of exactly kFarColourSteps still
    // passes. One component beyond it is enough to list the colour.
    for (size_t c = 0; c < 3; ++c) differs = differs || std::abs(picture[at + c] - game[at + c]) > kFarColourSteps;
    if (differs)
      far += std::string(far.empty() ? "" : ", ") + "colour " + std::to_string(colour) + " is " + rgb(picture, colour) +
             " (zk.pal: " + rgb(game, colour) + ")";
  }
  if (far.empty()) return {};
  // All the colours go into one warning. Their numbers are written out in the text and not taken
  // from kPanelColours, so a change to that list needs one here too.
  return {pictureFile.string() +
          ": warning: the battle panels and their text are drawn in colours 0, 15, 25, 27 and 29 of the picture's "
          "palette, and there " +
          far};
}

}  // namespace tileeng::datatool
