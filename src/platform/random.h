// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The runtime's 24-bit linear congruential random generator.
#include <cstdint>

namespace tileeng {

class RandomState {
 public:
  // Bits 8 to 23 become w3 XOR w2 of the double's bit pattern; bits 0 to 7 stay.
  void Reseed(double x);
  // state := (state * 0xFD43FD + 0xC39EC3) mod 2^24; returns state / 2^24.
  float NextRandom();
  uint32_t value() const { return state_; }
  void set(uint32_t v) { state_ = v & 0xFFFFFFu; }

 private:
  uint32_t state_ = 0x50000;
};

}  // namespace tileeng
