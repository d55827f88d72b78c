// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/screen_image.h"

namespace tileeng {

std::array<uint32_t, 256> DacToArgbTable(const Dac& dac) {
  // Every entry is written below: no clearing first.
  std::array<uint32_t, 256> table;
  const uint8_t* rgb = dac.rgb.data();
  for (size_t i = 0; i < table.size(); ++i, rgb += 3) {
    const uint32_t r = WidenDacComponent(rgb[0]);
    const uint32_t g = WidenDacComponent(rgb[1]);
    const uint32_t b = WidenDacComponent(rgb[2]);
    table[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
  }
  return table;
}

std::vector<uint8_t> ScreenToRgb24(const Hardware& hardware) {
  std::vector<uint8_t> rgb(static_cast<size_t>(kVisibleBytes) * 3);
  for (size_t i = 0; i < static_cast<size_t>(kVisibleBytes); ++i) {
    const uint8_t* colour = &hardware.dac.rgb[3 * size_t{hardware.screen[i]}];
    for (size_t c = 0; c < 3; ++c) rgb[3 * i + c] = WidenDacComponent(colour[c]);
  }
  return rgb;
}

}  // namespace tileeng
