#pragma once
// The palette file "zk.pal": four bytes a colour (red, green, blue, unused).
#include <array>
#include <cstdint>

#include "platform/block_file.h"
#include "platform/display.h"
#include "platform/files.h"

namespace tileeng {

// 513 16-bit words, kept as their bytes.
using PaletteFileBuffer = std::array<uint8_t, kPaletteFileBufferBytes>;

// Loads "zk.pal" from the current directory into `buffer` and programs all 256 DAC colours.
void LoadPaletteFile(Files& files, Display& display, PaletteFileBuffer& buffer);

}  // namespace tileeng
