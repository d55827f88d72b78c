// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/game_build.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "assets/loaders.h"
#include "platform/atomic_file.h"
#include "platform/dos_path.h"
#include "tools/asset_files.h"
#include "tools/battle_picture.h"
#include "tools/file_bytes.h"
#include "tools/game_check.h"
#include "tools/game_files.h"
#include "tools/image_source.h"
#include "tools/map_file.h"
#include "tools/map_source.h"
#include "tools/palette_source.h"
#include "tools/pixel_art_png.h"
#include "tools/png_assets.h"
#include "tools/tiled_export.h"
#include "tools/tiled_map.h"
#include "tools/tool_error.h"

namespace tileeng::datatool {

namespace {

const std::filesystem::path kPaletteSource = "palette.txt";
const std::filesystem::path kMapSource = "map.txt";
const std::filesystem::path kTiledMapSource = kTiledMapName;
const std::filesystem::path kImageSources = "images";
const std::filesystem::path kBackdropSource = std::filesystem::path("backdrop") / "back01.png";

// The files of the game directory, by path relative to it, compiled in memory.
using GameFiles = std::map<std::filesystem::path, std::vector<uint8_t>>;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Collects the problems of every source instead of stopping at the first.
class Compiler {
 public:
  explicit Compiler(std::filesystem::path sourceDirectory) : source_(std::move(sourceDirectory)) {}

  // Runs one independent part of the build. A ToolError is added to the list on a line of its own
  // and the next step still runs; any other exception ends the build at once.
  void Step(const std::function<void()>& step) {
    try {
      step();
    } catch (const ToolError& error) {
      if (!errors_.empty()) errors_ += "\n";
      errors_ += error.what();
    }
  }

  // The source `relative`; a missing one is reported with any file whose name differs only in case.
  std::filesystem::path Source(const std::filesystem::path& relative) const {
    const std::filesystem::path file = source_ / relative;
    const std::string name = file.filename().string();
    const dos::Lookup found = dos::FindEntry(file.parent_path(), name, dos::EntryKind::File);
    if (found.status != dos::LookupStatus::Found) FailIn(file, "missing");
    // The look-up can also return an entry in another case. Accepting it would make the sources
    // depend on the file system, so "Palette.txt" in place of "palette.txt" is an error that
    // quotes both names.
    if (found.path.filename() != name)
      FailIn(file,
             "missing (found \"" + found.path.filename().string() + "\": the name must be spelt \"" + name + "\")");
    return file;
  }

  // Turns everything collected into one exception. It must be called before the compiled files are
  // used, since a failed step leaves its files out of the map.
  void Finish() const {
    if (!errors_.empty()) throw ToolError(HostError{errors_});
  }

  const std::filesystem::path& source() const { return source_; }

 private:
  std::filesystem::path source_;
  std::string errors_;
};

// world.tmx, the map as Tiled edits it, when the sources hold it; otherwise map.txt.
MapArea CompileWorld(const Compiler& compiler, std::ostream& log) {
  const std::filesystem::path tiled = compiler.source() / kTiledMapSource;
  std::error_code ec;
  if (!std::filesystem::exists(tiled, ec)) return CompileMapSource(compiler.Source(kMapSource));
  // With both maps present the Tiled one wins. The log says so, because edits to map.txt would
  // otherwise have no effect and no explanation.
  if (std::filesystem::exists(compiler.source() / kMapSource, ec))
    log << tiled.string() << ": used in place of " << (compiler.source() / kMapSource).string() << "\n";
  return CompileTiledWorld(tiled);
}

// images/NAME.png in place of images/NAME.txt when the sources hold it, its colours those of
// palette.txt exactly (nothing when the palette itself failed: that error is reported).
std::optional<ImageSource> CompileImagePng(const Compiler& compiler, const std::string& name, bool hero,
                                           const std::optional<DacPalette>& palette, std::ostream& log) {
  const std::filesystem::path png = compiler.source() / kImageSources / (name + ".png");
  std::error_code ec;
  if (!std::filesystem::exists(png, ec)) return std::nullopt;
  // An empty image and not nullopt: nullopt would send CompileImages to the .txt source and could
  // add a misleading "missing" error. The empty one never reaches the disk, as Finish throws for
  // the palette.
  if (!palette) return ImageSource{};
  const std::filesystem::path text = compiler.source() / kImageSources / (name + ".txt");
  if (std::filesystem::exists(text, ec)) log << png.string() << ": used in place of " << text.string() << "\n";
  return ImageFromPng(png, ReadPngFile(png), *palette, ColourMatch::Exact, hero, false);
}

void CompileImages(Compiler& compiler, GameFiles& files, const std::optional<DacPalette>& palette, std::ostream& log) {
  for (int slot = 0; slot < kImageSlotCount; ++slot) {
    // A mask has no source of its own, so looking for one would report it as missing.
    if (IsHeroMask(slot)) continue;  // made with its picture
    // One step for each slot, so that a faulty image does not hide the errors of those after it.
    compiler.Step([&] {
      const bool hero = IsHeroSprite(slot);
      std::optional<ImageSource> image = CompileImagePng(compiler, ImageBaseName(slot), hero, palette, log);
      if (!image) {
        const std::filesystem::path file = compiler.Source(kImageSources / (ImageBaseName(slot) + ".txt"));
        image = ParseImageSource(file, ReadTextFile(file), hero);
      }
      files[ImagePath(slot)] = MakeImageFile(image->pixels);
      if (!hero) return;
      // The mask is derived from the same ImageSource as the picture, which keeps the two in
      // agreement. Each pair that names this slot as its sprite gets its mask file here.
      for (const HeroImagePair& pair : HeroImagePairs())
        if (pair.sprite == slot) files[ImagePath(pair.mask)] = MakeImageFile(MaskOf(*image));
    });
  }
}

void CompilePicture(Compiler& compiler, GameFiles& files, std::ostream& log) {
  compiler.Step([&] {
    const std::filesystem::path drawn = compiler.source() / kBackdropSource;
    std::error_code ec;
    if (std::filesystem::exists(drawn, ec)) {
      PictureFile picture = PictureFromPng(drawn);
      files[kPictureFile] = MakePictureFile(picture.pixels, picture.palette);
      return;
    }
    log << "no " << drawn.string() << ": using the generated battle picture\n";
    const BattlePicture generated = GenerateBattlePicture();
    DacPalette palette{};
    std::copy(generated.palette.begin(), generated.palette.end(), palette.begin());
    std::vector<uint8_t> file = MakePictureFile(generated.pixels, palette);
    // Parsed only for the checks this makes; the result is dropped. A ToolError ends up in the
    // enclosing step like an error in a drawn picture, with this text where a file name would
    // stand.
    ParsePictureFile("generated battle picture", file);  // its palette must fit the DAC
    files[kPictureFile] = std::move(file);
  });
}

// The palette comes first because the PNG images are matched to it. The other steps don't depend
// on one another, so their order only sets the order of the messages.
GameFiles CompileSources(const std::filesystem::path& sourceDirectory, std::ostream& log) {
  Compiler compiler(sourceDirectory);
  GameFiles files;
  std::optional<DacPalette> palette;
  compiler.Step([&] {
    // Stays empty when reading throws, which is how CompileImagePng learns that there is no
    // palette to match.
    palette = ReadPaletteSource(compiler.Source(kPaletteSource));
    files[kPaletteFile] = MakePaletteFile(*palette);
  });
  compiler.Step([&] { files[kMapFile] = Bytes(MapFileText(CompileWorld(compiler, log))); });
  CompileImages(compiler, files, palette, log);
  CompilePicture(compiler, files, log);
  // Throws before the files are returned, so the caller has nothing to write if even one source
  // failed.
  compiler.Finish();
  return files;
}

void CreateDirectory(const std::filesystem::path& directory) {
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  // The second test covers a path that exists but is something other than a directory.
  if (ec || !std::filesystem::is_directory(directory, ec))
    FailIn(directory, "cannot create the directory (" + ec.message() + ")");
}

// A build killed part way leaves temporaries of its outputs beside them: those no writer holds
// go, and nothing else of the game directory.
void RemoveLeftoversOfBuilds(const std::filesystem::path& gameDirectory, const GameFiles& files) {
  // Grouped by directory so that each one is gone through once for all its outputs. std::less<>
  // lets the set be searched with a string_view without building a string.
  std::map<std::filesystem::path, std::set<std::string, std::less<>>> outputs;
  for (const auto& [relative, bytes] : files)
    outputs[(gameDirectory / relative).parent_path()].insert(relative.filename().string());
  for (const auto& output : outputs) {
    const std::set<std::string, std::less<>>& names = output.second;
    // The names limit the removal to temporaries of files that this build is about to write; a
    // temporary of a saved game, for example, does not match.
    RemoveStaleTemporaries(output.first, [&](std::string_view target) { return names.contains(target); });
  }
}

}  // namespace

// Compiles in memory, writes, then checks the result on disk. The compile has to come before the
// first directory is created, or a source error would already have changed the game directory.
void BuildGameDirectory(const std::filesystem::path& sourceDirectory, const std::filesystem::path& gameDirectory,
                        std::ostream& log) {
  std::error_code ec;
  if (!std::filesystem::is_directory(sourceDirectory, ec)) FailIn(sourceDirectory, "no such directory");
  const GameFiles files = CompileSources(sourceDirectory, log);
  // No compiled file lies in the saved directory, so the loop below would not create it. This also
  // creates the game directory itself.
  CreateDirectory(gameDirectory / kSavedDirectory);
  RemoveLeftoversOfBuilds(gameDirectory, files);
  for (const auto& [relative, bytes] : files) {
    CreateDirectory((gameDirectory / relative).parent_path());
    // Files are replaced one by one. If a write fails, those before it are already new and those
    // after it still old; building again brings them back in step.
    WriteFileReplacing(gameDirectory / relative, bytes);
  }
  // Reads the files back as the check command does. A failure here is reported, but the files just
  // written stay in place.
  std::vector<std::string> problems = CheckGameDirectory(gameDirectory);
  if (!problems.empty()) {
    std::string message = gameDirectory.string() + ": the built game directory fails its check:";
    for (const std::string& problem : problems) message += "\n" + problem;
    throw ToolError(HostError{message});
  }
  // Warnings go to the log and do not fail the build.
  for (const std::string& warning : CheckGameWarnings(gameDirectory)) log << warning << "\n";
  log << "built " << files.size() << " files in " << gameDirectory.string() << "\n";
}

}  // namespace tileeng::datatool
