// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// PNG reading and writing through libpng: 8-bit indexed or 8-bit RGB images, with their
// transparency.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/host_result.h"

namespace tileeng {

struct PngImage {
  int width = 0;
  int height = 0;
  bool indexed = false;
  std::vector<uint8_t> pixels;                             // indexed: one palette index a pixel; RGB: 3 bytes a pixel
  std::vector<uint8_t> palette;                            // indexed only: 3 bytes (8-bit red, green, blue) an entry
  std::vector<std::pair<std::string, std::string>> texts;  // tEXt chunks: keyword, text
  // One alpha a pixel (255 opaque) when some pixel is not opaque: read from an alpha channel
  // or a tRNS chunk, written (indexed only) as the tRNS chunk of the palette entries. Empty
  // when every pixel is opaque.
  std::vector<uint8_t> alpha;
};

// Replaces `file` only when the whole image is written (see atomic_file.h).
Status WritePng(const std::filesystem::path& file, const PngImage& image);
// Reads an indexed, grey or RGB PNG, with or without alpha, as 8-bit indices or 8-bit RGB (grey
// widened to RGB) and the alpha apart.
Result<PngImage> ReadPng(const std::filesystem::path& file);

// The same in memory; `name` only labels the messages ("NAME: reason").
Result<std::vector<uint8_t>> EncodePng(const PngImage& image, const std::string& name);
Result<PngImage> DecodePng(std::span<const uint8_t> file, const std::string& name);

// The widest and tallest PNG read or written.
inline constexpr int kMaxPngDimension = 8192;

// Larger than any PNG this program reads.
inline constexpr size_t kMaxPngFileBytes = 64u << 20;

}  // namespace tileeng
