#pragma once
// The 47 image slots of 16 x 16 tiles and hero pictures, and their loader.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/block_file.h"
#include "platform/files.h"

namespace tileeng {

inline constexpr int kImageSlotCount = 47;

// One SpriteImage of 130 little-endian 16-bit words: widthBits, height, then the pixels two
// at a time, the left pixel of each pair in the low byte.
struct ImageSlot {
  std::array<uint8_t, kSpriteImageBytes> bytes{};
  // Word 0 to 129.
  uint16_t Word(int index) const {
    return static_cast<uint16_t>(bytes.at(2 * index) | (bytes.at(2 * index + 1) << 8));
  }
};

using ImageBank = std::array<ImageSlot, kImageSlotCount>;

// The image file of each slot, in slot order.
const std::array<std::string_view, kImageSlotCount>& ImageFileNames();

// Changes into "Images", loads every image file into its own slot and changes back.
void LoadImageBank(Files& files, ImageBank& bank);

}  // namespace tileeng
