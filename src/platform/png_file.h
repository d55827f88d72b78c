#pragma once
// PNG reading and writing through libpng: 8-bit indexed or 8-bit RGB images.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tileeng {

struct PngImage {
  int width = 0;
  int height = 0;
  bool indexed = false;
  std::vector<uint8_t> pixels;   // indexed: one palette index a pixel; RGB: 3 bytes a pixel
  std::vector<uint8_t> palette;  // indexed only: 3 bytes (8-bit red, green, blue) an entry
  std::vector<std::pair<std::string, std::string>> texts;  // tEXt chunks: keyword, text
};

// Returns false and sets *error on failure.
bool WritePng(const std::filesystem::path& file, const PngImage& image, std::string* error);
// Reads an 8-bit indexed or RGB(A) PNG (RGBA drops alpha). Nothing on failure, with *error set.
std::optional<PngImage> ReadPng(const std::filesystem::path& file, std::string* error);

// The same in memory; `name` only labels the messages ("NAME: reason").
std::optional<std::vector<uint8_t>> EncodePng(const PngImage& image, const std::string& name,
                                              std::string* error);
std::optional<PngImage> DecodePng(std::span<const uint8_t> file, const std::string& name,
                                  std::string* error);

}  // namespace tileeng
