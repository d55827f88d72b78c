// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The picture for the page's canvas: ScreenMemory's visible bytes through the DAC as RGBA bytes,
// the layout of the canvas's ImageData. Remembers what it was made from, so that an unchanged
// screen is never put on the canvas again.
#include <array>
#include <cstdint>

#include "platform/hardware.h"

namespace tileeng {

inline constexpr size_t kCanvasFrameBytes = size_t{kVisibleBytes} * 4;

class CanvasFrame {
 public:
  // The visible bytes or the DAC differ from those of the last Update, or Invalidate was called.
  bool Outdated(const Hardware& hardware) const;
  // Makes the picture of the current screen; Rgba() holds it afterwards.
  void Update(const Hardware& hardware);
  // The canvas must be drawn again (the page was hidden, the canvas was restored).
  void Invalidate() { invalid_ = true; }
  const uint8_t* Rgba() const { return rgba_.data(); }

 private:
  std::array<uint8_t, kCanvasFrameBytes> rgba_{};
  std::array<uint8_t, kVisibleBytes> shownScreen_{};
  std::array<uint8_t, 768> shownDac_{};
  bool invalid_ = true;
};

}  // namespace tileeng
