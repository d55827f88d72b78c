// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/asset_files.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "tools/tool_error.h"

namespace tileeng::datatool {

namespace {

// Converts images, pictures and palettes to and from block files, which are a 7-byte header
// followed by a body. The Make functions lay out a body and pass it to MakeBlockFile. The Parse
// functions start with BodyOf, which checks the file against its header, then check the body
// length before they index into it. Content that does not fit goes to FailIn with the file and the
// reason, and the code after each check relies on FailIn not returning.
constexpr int kImageBodyBytes = kSpriteImageBytes;  // 260
constexpr int kPaletteValueLimit = 63;

std::string Hex4(uint16_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X", value);
  return text;
}

// The header and body of a block file, refusing one that ends before its body does.
std::span<const uint8_t> BodyOf(const std::filesystem::path& file, std::span<const uint8_t> bytes,
                                BlockHeader* header) {
  std::optional<BlockHeader> parsed = ParseBlockHeader(bytes);
  if (!parsed) FailIn(file, "file of " + std::to_string(bytes.size()) + " bytes is shorter than a 7-byte block header");
  *header = *parsed;
  // Only a file that is too short is refused; bytes after the announced body are tolerated.
  if (bytes.size() < static_cast<size_t>(kBlockHeaderBytes) + header->length)
    FailIn(file, "file ends inside its body: " + std::to_string(bytes.size()) + " bytes, the header announces " +
                     std::to_string(kBlockHeaderBytes + header->length));
  // The span is a view into the caller's bytes, so it must not outlive them.
  return bytes.subspan(kBlockHeaderBytes, header->length);
}

// Both bounds are inclusive; equal bounds demand one exact length and shorten the message to a
// single number.
void RequireLength(const std::filesystem::path& file, const BlockHeader& header, int low, int high, const char* what) {
  if (header.length >= low && header.length <= high) return;
  std::string wanted = low == high ? std::to_string(low) : std::to_string(low) + " to " + std::to_string(high);
  FailIn(file, "body length " + std::to_string(header.length) + ", " + what + " has " + wanted);
}

// Low byte first: 80 00 in hexadecimal reads as 128. The caller must make sure that at + 1 is
// inside the span.
uint16_t Word(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

void RequireDacValues(const std::filesystem::path& file, const DacPalette& palette) {
  auto high = std::find_if(palette.begin(), palette.end(), [](uint8_t v) { return v > kPaletteValueLimit; });
  if (high == palette.end()) return;
  // Three values make a colour, so a first bad value at index 47 is reported as colour 15.
  const auto at = high - palette.begin();
  FailIn(file, "colour " + std::to_string(at / 3) + " has the value " + std::to_string(*high) + ", above the DAC's 63");
}

}  // namespace

std::string AddressText(BlockAddress address) { return Hex4(address.segment) + ":" + Hex4(address.offset); }

std::optional<BlockAddress> ParseAddressText(std::string_view text) {
  auto word = [](std::string_view digits) -> std::optional<uint16_t> {
    // Exactly four digits are required, so the value cannot exceed FFFF and overflow the 16-bit
    // result.
    if (digits.size() != 4) return std::nullopt;
    uint16_t value = 0;
    for (char c : digits) {
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                               : -1;
      if (digit < 0) return std::nullopt;
      value = static_cast<uint16_t>(value * 16 + digit);
    }
    return value;
  };
  // With nine characters and the colon at index 4, both halves have four characters.
  if (text.size() != 9 || text[4] != ':') return std::nullopt;
  std::optional<uint16_t> segment = word(text.substr(0, 4));
  std::optional<uint16_t> offset = word(text.substr(5));
  if (!segment || !offset) return std::nullopt;
  return BlockAddress{*segment, *offset};
}

std::vector<uint8_t> MakeImageFile(const TilePixels& pixels, BlockAddress address) {
  // Width in bits (16 * 8 = 128) and height in pixels, each as a low byte and a high byte; with
  // 256 pixels the body comes to 260 bytes.
  std::vector<uint8_t> body = {kTileSize * 8, 0, kTileSize, 0};
  body.insert(body.end(), pixels.begin(), pixels.end());
  return MakeBlockFile(address.segment, address.offset, body);
}

ImageFile ParseImageFile(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  BlockHeader header;
  std::span<const uint8_t> body = BodyOf(file, bytes, &header);
  // This has to come before the Word calls, because a header may announce a body too short to hold
  // them.
  RequireLength(file, header, kImageBodyBytes, kImageBodyBytes, "an image");
  const uint16_t widthBits = Word(body, 0);
  const uint16_t height = Word(body, 2);
  if (widthBits != kTileSize * 8)
    FailIn(file, "widthBits " + std::to_string(widthBits) + ", a 16-pixel-wide image has 128");
  if (height != kTileSize) FailIn(file, "height " + std::to_string(height) + ", an image has 16");
  // The stored address is handed back as found, with no check on its value.
  ImageFile image{{header.storedSegment, header.storedOffset}, {}};
  std::copy(body.begin() + 4, body.end(), image.pixels.begin());
  return image;
}

std::vector<uint8_t> MakePictureFile(std::span<const uint8_t, kPicturePixels> pixels, const DacPalette& palette) {
  std::vector<uint8_t> body(pixels.begin(), pixels.end());
  body.insert(body.end(), palette.begin(), palette.end());
  return MakeBlockFile(kScreenSegment, 0, body);
}

PictureFile ParsePictureFile(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  BlockHeader header;
  std::span<const uint8_t> body = BodyOf(file, bytes, &header);
  if (header.storedSegment != kScreenSegment || header.storedOffset != 0)
    FailIn(file, "stored at " + AddressText({header.storedSegment, header.storedOffset}) +
                     ", a picture is stored at A000:0000");
  // The exact length makes the two copies below fill the pixel and palette arrays without running
  // past them.
  RequireLength(file, header, kPictureBodyBytes, kPictureBodyBytes, "a picture");
  PictureFile picture;
  std::copy(body.begin(), body.begin() + kPicturePixels, picture.pixels.begin());
  std::copy(body.begin() + kPicturePixels, body.end(), picture.palette.begin());
  RequireDacValues(file, picture.palette);
  return picture;
}

std::vector<uint8_t> MakePaletteFile(const DacPalette& palette, BlockAddress address) {
  std::vector<uint8_t> body;
  body.reserve(kPaletteFileBodyBytes);
  for (size_t colour = 0; colour < 256; ++colour) {
    // Each colour takes four bytes, its three values and a zero: colour 5 goes from palette
    // indexes 15 to 17 to body indexes 20 to 23.
    body.insert(body.end(), palette.begin() + 3 * colour, palette.begin() + 3 * colour + 3);
    body.push_back(0);
  }
  return MakeBlockFile(address.segment, address.offset, body);
}

PaletteFile ParsePaletteFile(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  BlockHeader header;
  std::span<const uint8_t> body = BodyOf(file, bytes, &header);
  // A body may be slightly longer than the 1,024 bytes of colours; the loop below never reads the
  // excess.
  RequireLength(file, header, kPaletteFileBodyBytes, kPaletteFileBufferBytes, "a palette file");
  PaletteFile palette{{header.storedSegment, header.storedOffset}, {}};
  for (size_t colour = 0; colour < 256; ++colour)
    std::copy(body.begin() + 4 * colour, body.begin() + 4 * colour + 3, palette.palette.begin() + 3 * colour);
  // Checking the copied palette leaves each colour's fourth byte, which the loop skips, free to
  // hold any value.
  RequireDacValues(file, palette.palette);
  return palette;
}

}  // namespace tileeng::datatool
