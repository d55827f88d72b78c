// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The container of every asset file: a 7-byte header (signature FDh, stored segment, stored
// offset, body length; little-endian) and the body. Shared by the game and the data tool.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tileeng {

inline constexpr int kBlockHeaderBytes = 7;
inline constexpr uint8_t kBlockSignature = 0xFD;
inline constexpr uint16_t kScreenSegment = 0xA000;

struct BlockHeader {
  uint8_t signature = kBlockSignature;
  uint16_t storedSegment = 0;
  uint16_t storedOffset = 0;
  uint16_t length = 0;
};

// Header of `file`, or nothing when the file is shorter than a header.
inline std::optional<BlockHeader> ParseBlockHeader(std::span<const uint8_t> file) {
  if (file.size() < kBlockHeaderBytes) return std::nullopt;
  auto word = [&](int at) { return static_cast<uint16_t>(file[at] | (file[at + 1] << 8)); };
  return BlockHeader{file[0], word(1), word(3), word(5)};
}

inline std::vector<uint8_t> MakeBlockFile(uint16_t segment, uint16_t offset, std::span<const uint8_t> body) {
  std::vector<uint8_t> out;
  out.reserve(kBlockHeaderBytes + body.size());
  auto word = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  out.push_back(kBlockSignature);
  word(segment);
  word(offset);
  word(static_cast<uint16_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// SpriteImage: widthBits (pixels per row x 8), height, then the pixel rows.
inline constexpr int kTileSize = 16;
inline constexpr int kSpriteImageBytes = 4 + kTileSize * kTileSize;            // 260, one ImageSlot
inline constexpr int kImageFileBytes = kBlockHeaderBytes + kSpriteImageBytes;  // 267

// Picture file: 64,000 pixel bytes and a 768-byte palette (3 bytes a colour), dumped from
// ScreenMemory at A000h:0000.
inline constexpr int kPictureBodyBytes = 64000 + 768;

// Palette file: 4 bytes a colour (red, green, blue, unused), loaded into a 1,026-byte buffer.
inline constexpr int kPaletteFileBodyBytes = 1024;
inline constexpr int kPaletteFileBufferBytes = 1026;

}  // namespace tileeng
