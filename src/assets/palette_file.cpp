/*
 * Reads the palette into the caller's buffer and sends it to the DAC unscaled, skipping every
 * fourth byte.
 */
#include "assets/palette_file.h"

namespace tileeng {

void LoadPaletteFile(Files& files, Display& display, PaletteFileBuffer& buffer) {
  files.BlockLoad("zk.pal", buffer, 0);
  for (int k = 0; k < 256; ++k) {
    display.SetDacWriteIndex(static_cast<uint8_t>(k));
    for (int c = 0; c < 3; ++c) display.WriteDacData(buffer[4 * k + c]);
  }
}

}  // namespace tileeng
