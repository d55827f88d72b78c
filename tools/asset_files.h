// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game's three binary asset kinds, made from and taken apart into their content: image
// files (".mdt"), the battle picture (".nif") and the palette file (zk.pal).
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/block_file.h"
#include "platform/hardware.h"
#include "tools/image_source.h"
#include "tools/palette_source.h"

namespace tileeng::datatool {

struct BlockAddress {
  uint16_t segment = 0;
  uint16_t offset = 0;
  friend bool operator==(const BlockAddress&, const BlockAddress&) = default;
};

// "SSSS:OOOO" in hexadecimal, and back.
std::string AddressText(BlockAddress address);
std::optional<BlockAddress> ParseAddressText(std::string_view text);

// The stored address written into image and palette files. The game ignores it; one fixed
// value keeps builds reproducible.
inline constexpr BlockAddress kToolStoredAddress{0x0000, 0x0000};

struct ImageFile {
  BlockAddress address;
  TilePixels pixels{};
};
std::vector<uint8_t> MakeImageFile(const TilePixels& pixels, BlockAddress address = kToolStoredAddress);
// Throws ToolError "FILE: reason" unless `bytes` is a 16 x 16 image file.
ImageFile ParseImageFile(const std::filesystem::path& file, std::span<const uint8_t> bytes);

inline constexpr int kPicturePixels = kVisibleBytes;
struct PictureFile {
  std::array<uint8_t, kPicturePixels> pixels{};
  DacPalette palette{};
};
std::vector<uint8_t> MakePictureFile(std::span<const uint8_t, kPicturePixels> pixels, const DacPalette& palette);
// Throws unless `bytes` is a picture stored at A000h:0000 with a 64,768-byte body.
PictureFile ParsePictureFile(const std::filesystem::path& file, std::span<const uint8_t> bytes);

struct PaletteFile {
  BlockAddress address;
  DacPalette palette{};
};
std::vector<uint8_t> MakePaletteFile(const DacPalette& palette, BlockAddress address = kToolStoredAddress);
// Throws unless `bytes` holds a 1,024 to 1,026-byte body of values 0 to 63.
PaletteFile ParsePaletteFile(const std::filesystem::path& file, std::span<const uint8_t> bytes);

// Largest file each kind is read from (a body is at most 65,535 bytes).
inline constexpr uintmax_t kMaxAssetFileBytes = 1u << 20;

}  // namespace tileeng::datatool
