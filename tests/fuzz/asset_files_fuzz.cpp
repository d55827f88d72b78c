// SPDX-License-Identifier: GPL-2.0-or-later
// The data tool's readers of the game's binary files on any file, as the palette file
// (zk.pal), as an image (.mdt) and as the battle picture (.nif): the content, or a message
// "FILE: reason". A palette and a picture hold only DAC values 0 to 63, and what the tool
// writes of the content reads back the same.
#include <algorithm>

#include "fuzz_support.h"
#include "tools/asset_files.h"
#include "tools/tool_error.h"

namespace tileeng::fuzz {
namespace {

using namespace tileeng::datatool;

bool DacValues(const DacPalette& palette) {
  return std::all_of(palette.begin(), palette.end(), [](uint8_t v) { return v <= 63; });
}

// Runs `parse` on the input named `name`; a refusal must name the file.
template <typename Parse>
auto Parsed(const char* name, Parse parse) {
  return ResultOrRefusal<ToolError>(name, [&] { return parse(name); });
}

}  // namespace
}  // namespace tileeng::fuzz

TILEENG_FUZZ_TARGET(bytes) {
  using namespace tileeng::datatool;
  if (auto palette = Parsed("zk.pal", [&](const char* name) { return ParsePaletteFile(name, bytes); })) {
    FUZZ_CHECK(DacValues(palette->palette));
    const PaletteFile again = ParsePaletteFile("again.pal", MakePaletteFile(palette->palette, palette->address));
    FUZZ_CHECK(again.address == palette->address && again.palette == palette->palette);
  }
  if (auto image = Parsed("in.mdt", [&](const char* name) { return ParseImageFile(name, bytes); })) {
    const ImageFile again = ParseImageFile("again.mdt", MakeImageFile(image->pixels, image->address));
    FUZZ_CHECK(again.address == image->address && again.pixels == image->pixels);
  }
  if (auto picture = Parsed("in.nif", [&](const char* name) { return ParsePictureFile(name, bytes); })) {
    FUZZ_CHECK(DacValues(picture->palette));
    const PictureFile again = ParsePictureFile("again.nif", MakePictureFile(picture->pixels, picture->palette));
    FUZZ_CHECK(again.pixels == picture->pixels && again.palette == picture->palette);
  }
}
