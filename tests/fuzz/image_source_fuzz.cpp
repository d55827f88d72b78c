// SPDX-License-Identifier: GPL-2.0-or-later
// data/images/<name>.txt on any text, as a tile and as a hero picture: 16 x 16 palette
// indices (a hero picture may also leave pixels clear), or a message "img.txt:LINE: reason" or
// "img.txt: reason". A tile source is a hero picture source of the same pixels; the hero mask
// covers exactly the clear pixels; the image file made of the pixels reads back the same.
#include <algorithm>
#include <optional>

#include "fuzz_support.h"
#include "tools/asset_files.h"
#include "tools/image_source.h"
#include "tools/tool_error.h"

namespace tileeng::fuzz {
namespace {

using datatool::ImageSource;

std::optional<ImageSource> Parse(std::string_view text, bool heroPicture) {
  return ResultOrRefusal<datatool::ToolError>("img.txt",
                                              [&] { return datatool::ParseImageSource("img.txt", text, heroPicture); });
}

void CheckImageFile(const datatool::TilePixels& pixels) {
  const std::vector<uint8_t> file = datatool::MakeImageFile(pixels);
  FUZZ_CHECK(datatool::ParseImageFile("out.mdt", file).pixels == pixels);
}

}  // namespace
}  // namespace tileeng::fuzz

TILEENG_FUZZ_TARGET(bytes) {
  const std::string_view text = AsText(bytes);
  const std::optional<ImageSource> tile = Parse(text, false);
  const std::optional<ImageSource> hero = Parse(text, true);
  if (tile) {
    FUZZ_CHECK(std::none_of(tile->clear.begin(), tile->clear.end(), [](bool clear) { return clear; }));
    FUZZ_CHECK(hero && hero->pixels == tile->pixels && hero->clear == tile->clear);
    CheckImageFile(tile->pixels);
  }
  if (hero) {
    const tileeng::datatool::TilePixels mask = tileeng::datatool::MaskOf(*hero);
    for (int i = 0; i < tileeng::datatool::kTilePixels; ++i) {
      FUZZ_CHECK(mask[i] == (hero->clear[i] ? 255 : 0));
      FUZZ_CHECK(!hero->clear[i] || hero->pixels[i] == 0);
    }
    CheckImageFile(hero->pixels);
    CheckImageFile(mask);
  }
}
