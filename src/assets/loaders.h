// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The loaders of the game's asset files: the 47 image slots of 16 x 16 tiles and hero
// pictures, full-screen pictures (".nif") with their own palette, and the palette file (four
// bytes a colour: red, green, blue, unused).
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/block_file.h"
#include "platform/display.h"
#include "platform/files.h"

namespace tileeng {

inline constexpr int kImageSlotCount = 47;

// One SpriteImage of 130 little-endian 16-bit words: widthBits, height, then the pixels two
// at a time, the left pixel of each pair in the low byte.
struct ImageSlot {
  std::array<uint8_t, kSpriteImageBytes> bytes{};
  // Word 0 to 129.
  uint16_t Word(int index) const { return static_cast<uint16_t>(bytes.at(2 * index) | (bytes.at(2 * index + 1) << 8)); }
};

using ImageBank = std::array<ImageSlot, kImageSlotCount>;

// The image file of each slot, in slot order.
const std::array<std::string_view, kImageSlotCount>& ImageFileNames();

// Changes into the image directory, loads every image file into its own slot and changes back.
void LoadImageBank(Files& files, ImageBank& bank);

// Puts the picture `name` + ".nif" of the picture directory on the screen and sends the 768
// palette bytes that follow it in screen memory to the DAC. Leaves the current directory as
// it found it.
void LoadBackdrop(Files& files, Display& display, std::string_view name);

// 513 16-bit words, kept as their bytes.
using PaletteFileBuffer = std::array<uint8_t, kPaletteFileBufferBytes>;

// Loads the palette file from the current directory into `buffer` and programs all 256 DAC
// colours.
void LoadPaletteFile(Files& files, Display& display, PaletteFileBuffer& buffer);

}  // namespace tileeng
