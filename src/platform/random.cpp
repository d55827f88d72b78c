// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/random.h"

#include <cstring>

namespace tileeng {

void RandomState::Reseed(double x) {
  uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);  // std::bit_cast, which the browser build's library lacks
  auto w3 = static_cast<uint32_t>(bits >> 48) & 0xFFFFu;
  auto w2 = static_cast<uint32_t>(bits >> 32) & 0xFFFFu;
  state_ = (state_ & 0xFFu) | ((w3 ^ w2) << 8);
}

float RandomState::NextRandom() {
  uint64_t next = static_cast<uint64_t>(state_) * 0xFD43FDu + 0xC39EC3u;
  state_ = static_cast<uint32_t>(next & 0xFFFFFFu);
  return static_cast<float>(state_) / 16777216.0f;  // exact: 24 bits fit a float
}

}  // namespace tileeng
