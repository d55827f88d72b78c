#include "core/tile_table.h"

#include <array>

namespace tileeng {

namespace {

constexpr int kFirstCode = -11;
constexpr int kNoImage = -1;
// Slots for codes -11 to 22.
constexpr std::array<int, 34> kTileSlots = {
    24, 23, 22,  // -11 .. -9  castle top
    27, 26, 25,  // -8 .. -6   castle middle
    30, 29, 28,  // -5 .. -3   castle bottom
    17, 20, 17,  // -2 water, -1 tree, 0 water
    0,  18, 1,  2,  3,  4,  5,  6,  7,  8,  // 1 .. 10
    9,  10, 11, 12, 13, 14, 15, 16, 19, 21,  // 11 .. 20
    kNoImage,    // 21
    29};         // 22, the castle gate: drawn as -4, but it can be entered

// By facing 1 to 4: walk frame 1, then the other frame.
constexpr std::array<std::array<HeroSlots, 2>, 4> kHeroSlots = {{
    {{{40, 32}, {44, 36}}},  // up
    {{{41, 33}, {45, 37}}},  // down
    {{{42, 34}, {46, 38}}},  // right
    {{{39, 31}, {43, 35}}},  // left
}};

}  // namespace

std::optional<int> TileSlotForCode(int16_t code) {
  const int index = code - kFirstCode;
  if (index < 0 || index >= static_cast<int>(kTileSlots.size())) return std::nullopt;
  const int slot = kTileSlots[index];
  if (slot == kNoImage) return std::nullopt;
  return slot;
}

bool CodeCanBeEntered(int16_t code) { return code > 0; }

std::optional<HeroSlots> HeroSlotsFor(int16_t facing, int16_t walkFrame) {
  if (facing < 1 || facing > 4) return std::nullopt;
  return kHeroSlots[facing - 1][walkFrame == 1 ? 0 : 1];
}

}  // namespace tileeng
