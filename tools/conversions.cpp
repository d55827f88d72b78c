// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/conversions.h"

#include <cstdint>
#include <new>
#include <string>

#include "tools/asset_files.h"
#include "tools/file_bytes.h"
#include "tools/gimp_palette.h"
#include "tools/icon_picture.h"
#include "tools/pixel_art_png.h"
#include "tools/png_assets.h"
#include "tools/tool_error.h"

namespace tileeng::datatool {

namespace {
// PNG text chunk that keeps an image file's stored address.
constexpr const char* kAddressKeyword = "Stored address";
}  // namespace

// The suffix alone decides how the file is read, and the comparison is exact: "game.txt" is read
// as palette source, while "game.TXT" goes to the binary parser. Only the colours are returned; an
// address stored in a palette file is dropped here.
DacPalette ReadAnyPalette(const std::filesystem::path& file) {
  if (file.extension() == ".txt") return ReadPaletteSource(file);
  return ParsePaletteFile(file, ReadFileBytes(file, kMaxAssetFileBytes)).palette;
}

void ImageToPng(const std::filesystem::path& image, const std::filesystem::path& png,
                const std::filesystem::path& palette) {
  ImageFile file = ParseImageFile(image, ReadFileBytes(image, kMaxAssetFileBytes));
  PngImage out = IndexedPng(kTileSize, kTileSize, file.pixels, ReadAnyPalette(palette));
  // The pixels have no room for the address, so it travels as a text chunk, which PngToImage looks
  // up by the same keyword to put it back.
  out.texts.emplace_back(kAddressKeyword, AddressText(file.address));
  WritePngFile(png, out);
}

void PngToImage(const std::filesystem::path& png, const std::filesystem::path& image, const DacPalette& palette,
                ColourMatch match) {
  PngImage in = ReadPngOfSize(png, kTileSize, kTileSize);
  RequireOpaque(png, in, "an image file has no transparency");
  // Stays in force when the PNG has no address text, as when a paint program has dropped the
  // chunk.
  BlockAddress address = kToolStoredAddress;
  for (const auto& [keyword, text] : in.texts) {
    if (keyword != kAddressKeyword) continue;
    std::optional<BlockAddress> stored = ParseAddressText(text);
    // A malformed address stops the conversion instead of falling back to the default. If the
    // keyword occurs more than once, each text must parse and the last one counts.
    if (!stored) FailIn(png, "the \"Stored address\" text is not SSSS:OOOO");
    address = *stored;
  }
  const std::vector<uint8_t> indices = MatchColours(png, in, palette, match);
  TilePixels pixels{};
  std::copy(indices.begin(), indices.end(), pixels.begin());
  WriteFileReplacing(image, MakeImageFile(pixels, address));
}

// A picture file carries its own palette, so unlike ImageToPng this needs none from the caller.
void PictureToPng(const std::filesystem::path& picture, const std::filesystem::path& png) {
  PictureFile file = ParsePictureFile(picture, ReadFileBytes(picture, kMaxAssetFileBytes));
  WritePngFile(png, IndexedPng(kScreenWidth, kScreenHeight, file.pixels, file.palette));
}

void PngToPicture(const std::filesystem::path& png, const std::filesystem::path& picture,
                  const std::optional<DacPalette>& palette, ColourMatch match) {
  // Without a palette, pixels and colours both come from the PNG and match plays no part. With
  // one, file starts empty and the block below fills both fields.
  PictureFile file = palette ? PictureFile{} : PictureFromPng(png);
  if (palette) {
    const PngImage in = ReadPngOfSize(png, kScreenWidth, kScreenHeight);
    RequireOpaque(png, in, "the battle picture has no transparency");
    const std::vector<uint8_t> indices = MatchColours(png, in, *palette, match);
    std::copy(indices.begin(), indices.end(), file.pixels.begin());
    // The indices just matched mean something only with this palette, so the two are stored
    // together.
    file.palette = *palette;
  }
  WriteFileReplacing(picture, MakePictureFile(file.pixels, file.palette));
}

void EnlargePngFile(const std::filesystem::path& in, int factor, const std::filesystem::path& out) {
  try {
    const PngImage image = ReadPngFile(in);
    // Multiplied in 64 bits, because a width of 100000 enlarged by 100000 gives 10000000000, which
    // a 32-bit int can't hold; the limit check would then see a wrong number.
    const int64_t width = int64_t{image.width} * factor, height = int64_t{image.height} * factor;
    if (width > kMaxPngDimension || height > kMaxPngDimension)
      FailIn(in, "enlarged by " + std::to_string(factor) + " it would be " + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels, more than the " + std::to_string(kMaxPngDimension) + " x " +
                     std::to_string(kMaxPngDimension) + " of a PNG");
    WritePngFile(out, Enlarge(image, factor));
  } catch (const std::bad_alloc&) {
    // A size within the PNG limit can still exceed the memory at hand; this turns that into an
    // error that names the input file.
    FailIn(in, "not enough memory to enlarge it by " + std::to_string(factor));
  }
}

void PixelArtToPng(const std::filesystem::path& text, const std::filesystem::path& png, const DacPalette& palette) {
  WritePngFile(png, PixelArtPng(text, ReadTextFile(text), palette));
}

void PngToPixelArt(const std::filesystem::path& png, const std::filesystem::path& text, const DacPalette& palette,
                   ColourMatch match) {
  // The text is complete before writing starts, so a PNG that fails to read or match leaves an
  // existing text file as it was.
  WriteFileReplacing(text, PixelArtText(png, ReadPngFile(png), palette, match));
}

void PaletteToGimp(const std::filesystem::path& palette, const std::filesystem::path& gimp) {
  PaletteFile file = ParsePaletteFile(palette, ReadFileBytes(palette, kMaxAssetFileBytes));
  // The palette is named after its file without folder or last suffix: "maps/dusk.pal" gives
  // "dusk".
  WriteFileReplacing(gimp, GimpPaletteText(file, palette.stem().string()));
}

void GimpToPalette(const std::filesystem::path& gimp, const std::filesystem::path& palette) {
  PaletteFile file = ParseGimpPalette(gimp, ReadTextFile(gimp));
  WriteFileReplacing(palette, MakePaletteFile(file.palette, file.address));
}

}  // namespace tileeng::datatool
