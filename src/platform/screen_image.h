// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the viewer sees: ScreenMemory's visible bytes looked up in the DAC, with each 6-bit
// component widened to 8 bits as (v << 2) | (v >> 4). Used by script shots, the window and
// screenshots, so all three show the same colours.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/hardware.h"
#include "platform/host_result.h"

namespace tileeng {

// 0 -> 0, 32 -> 130, 63 -> 255. Only the low 6 bits of `v` count.
constexpr uint8_t WidenDacComponent(uint8_t v) {
  v &= 0x3F;
  return static_cast<uint8_t>((v << 2) | (v >> 4));
}

// The 256 DAC colours as 0xFFRRGGBB.
std::array<uint32_t, 256> DacToArgbTable(const Dac& dac);

// The 320 x 200 visible pixels as RGB24, rows top first, no padding (192,000 bytes).
std::vector<uint8_t> ScreenToRgb24(const Hardware& hardware);

// The screen as the viewer sees it, as a 320 x 200 RGB PNG, replacing `file` when complete.
Status WriteScreenPng(const std::filesystem::path& file, const Hardware& hardware);

}  // namespace tileeng
