// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Which image slot draws each tile code and each pose of the hero.
#include <array>
#include <cstdint>
#include <optional>

namespace tileeng {

namespace tile_slots {
inline constexpr int kFirstCode = -11;
inline constexpr int kNoImage = -1;
// Slots for codes -11 to 22.
inline constexpr std::array<int, 34> kByCode = {24,       23, 22,  // -11 .. -9  castle top
                                                27,       26, 25,  // -8 .. -6   castle middle
                                                30,       29, 28,  // -5 .. -3   castle bottom
                                                17,       20, 17,  // -2 water, -1 tree, 0 water
                                                0,        18, 1,  2,  3,  4,  5,  6,  7,  8,   // 1 .. 10
                                                9,        10, 11, 12, 13, 14, 15, 16, 19, 21,  // 11 .. 20
                                                kNoImage,                                      // 21
                                                29};  // 22, the castle gate: drawn as -4, but it can be entered
}  // namespace tile_slots

// The place of `code` in kByCode, or kByCode.size() for a code outside -11 to 22.
constexpr std::size_t TileCodeIndex(int16_t code) {
  const int index = code - tile_slots::kFirstCode;
  return index < 0 || index >= static_cast<int>(tile_slots::kByCode.size()) ? tile_slots::kByCode.size()
                                                                            : static_cast<std::size_t>(index);
}

// The slot of the tile image for `code`, or nothing for a code without an image (21, below
// -11, above 22). Inline: the view asks for every square it draws.
constexpr std::optional<int> TileSlotForCode(int16_t code) {
  const std::size_t index = TileCodeIndex(code);
  if (index == tile_slots::kByCode.size()) return std::nullopt;
  const int slot = tile_slots::kByCode[index];
  if (slot == tile_slots::kNoImage) return std::nullopt;
  return slot;
}
// The hero can enter a cell whose code is above 0.
bool CodeCanBeEntered(int16_t code);

struct HeroSlots {
  int mask;    // put with And
  int sprite;  // put with Or
};
// Facing 1 up, 2 down, 3 right, 4 left; walk frame 1 selects the first pair, any other value
// the second. Nothing for a facing outside 1 to 4.
std::optional<HeroSlots> HeroSlotsFor(int16_t facing, int16_t walkFrame);

}  // namespace tileeng
