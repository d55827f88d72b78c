// SPDX-License-Identifier: GPL-2.0-or-later
// The data tool's PNG import on any file: a 16 x 16 image or a 320 x 200 picture when the
// file is such an indexed PNG, else a message "FILE: reason". A decoded image has the pixels
// its size needs, and an indexed one encodes and decodes back to itself.
#include <algorithm>

#include "fuzz_support.h"
#include "platform/png_file.h"
#include "tools/asset_files.h"
#include "tools/conversions.h"
#include "tools/file_bytes.h"
#include "tools/tool_error.h"

namespace tileeng::fuzz {
namespace {

namespace fs = std::filesystem;
using datatool::ToolError;

void CheckDecoded(std::span<const uint8_t> file) {
  Result<PngImage> image = DecodePng(file, "in.png");
  if (!image) {
    FUZZ_CHECK(image.error().message.starts_with("in.png: "));
    return;
  }
  FUZZ_CHECK(image->width > 0 && image->height > 0);
  const size_t channels = image->indexed ? 1 : 3;
  FUZZ_CHECK(image->pixels.size() == size_t(image->width) * size_t(image->height) * channels);
  if (!image->indexed) return;
  const size_t entries = image->palette.size() / 3;
  FUZZ_CHECK(image->palette.size() % 3 == 0 && entries <= 256);
  if (std::any_of(image->pixels.begin(), image->pixels.end(), [&](uint8_t p) { return p >= entries; })) return;
  Result<std::vector<uint8_t>> encoded = EncodePng(*image, "again.png");
  FUZZ_CHECK(encoded);
  Result<PngImage> again = DecodePng(*encoded, "again.png");
  FUZZ_CHECK(again && again->pixels == image->pixels && again->palette == image->palette);
}

// Runs one import; a refusal must name the file it refused.
template <typename Import>
bool Imports(const fs::path& png, Import import) {
  return ResultOrRefusal<ToolError>(png.string(), import).has_value();
}

}  // namespace
}  // namespace tileeng::fuzz

TILEENG_FUZZ_TARGET(bytes) {
  const std::span<const uint8_t> file = bytes;
  CheckDecoded(file);

  const fs::path png = ScratchDirectory() / "in.png";
  const fs::path image = ScratchDirectory() / "out.mdt";
  const fs::path picture = ScratchDirectory() / "out.nif";
  WriteInput(png, file);
  // A palette of 256 different colours, which most colours of a PNG are not in.
  static const datatool::DacPalette palette = [] {
    datatool::DacPalette colours{};
    for (size_t k = 0; k < 256; ++k) {
      colours[3 * k] = static_cast<uint8_t>(k % 64);
      colours[3 * k + 1] = static_cast<uint8_t>(k / 4);
    }
    return colours;
  }();
  if (Imports(png, [&] { datatool::PngToImage(png, image, palette, datatool::ColourMatch::Exact); })) {
    // What the import wrote is an image file the tool itself accepts.
    datatool::ParseImageFile(image, datatool::ReadFileBytes(image, datatool::kMaxAssetFileBytes));
    fs::remove(image);
  }
  if (Imports(png, [&] { datatool::PngToImage(png, image, palette, datatool::ColourMatch::Nearest); })) {
    datatool::ParseImageFile(image, datatool::ReadFileBytes(image, datatool::kMaxAssetFileBytes));
    fs::remove(image);
  }
  if (Imports(png, [&] { datatool::PngToPicture(png, picture, std::nullopt, datatool::ColourMatch::Exact); })) {
    datatool::ParsePictureFile(picture, datatool::ReadFileBytes(picture, datatool::kMaxAssetFileBytes));
    fs::remove(picture);
  }
}
