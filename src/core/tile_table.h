#pragma once
// Which image slot draws each tile code and each pose of the hero.
#include <cstdint>
#include <optional>

namespace tileeng {

// The slot of the tile image for `code`, or nothing for a code without an image (21, below
// -11, above 22).
std::optional<int> TileSlotForCode(int16_t code);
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
