#include "platform/display.h"

#include <algorithm>

namespace tileeng {

Display::Display(Hardware& hardware, Machine& machine) : hardware_(hardware), machine_(machine) {}

void Display::SetGraphicsMode() {
  machine_.EnterGraphicsMode();
  hardware_.graphicsMode = true;
  // The mode switch clears the whole of video memory, undisplayed bytes included.
  hardware_.screen.fill(0);
  hardware_.dac = Dac{};
  hardware_.dac.rgb = DefaultVgaPalette();
  row_ = 1;
  column_ = 1;
}

void Display::SetTextMode() {
  machine_.LeaveGraphicsMode();
  hardware_.graphicsMode = false;
}

void Display::ClearScreen() {
  std::fill_n(hardware_.screen.begin(), kVisibleBytes, uint8_t{0});
  row_ = 1;
  column_ = 1;
}

void Display::FillBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour) {
  const int left = std::max<int>(std::min(x1, x2), 0);
  const int right = std::min<int>(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max<int>(std::min(y1, y2), 0);
  const int bottom = std::min<int>(std::max(y1, y2), kScreenHeight - 1);
  if (left > right || top > bottom) return;
  const auto value = static_cast<uint8_t>(colour & 0xFF);
  for (int y = top; y <= bottom; ++y) {
    std::fill_n(hardware_.screen.begin() + y * kScreenWidth + left, right - left + 1, value);
  }
}

void Display::SetDacWriteIndex(uint8_t index) {
  hardware_.dac.writeIndex = index;
  hardware_.dac.writeComponent = 0;
}

void Display::WriteDacData(uint8_t value) {
  Dac& dac = hardware_.dac;
  dac.rgb[3 * dac.writeIndex + dac.writeComponent] = static_cast<uint8_t>(value & 0x3F);
  if (++dac.writeComponent == 3) {
    dac.writeComponent = 0;
    dac.writeIndex = static_cast<uint8_t>(dac.writeIndex + 1);
  }
}

void Display::SetDacReadIndex(uint8_t index) {
  hardware_.dac.readIndex = index;
  hardware_.dac.readComponent = 0;
}

uint8_t Display::ReadDacData() {
  Dac& dac = hardware_.dac;
  const uint8_t value = dac.rgb[3 * dac.readIndex + dac.readComponent];
  if (++dac.readComponent == 3) {
    dac.readComponent = 0;
    dac.readIndex = static_cast<uint8_t>(dac.readIndex + 1);
  }
  return value;
}

uint8_t Display::ReadInputStatus() {
  const Micros now = machine_.Now();
  const uint8_t status = RetraceBitAt(now) ? 8 : 0;
  // A status read is a poll: let time pass, but never past the bit's next change, so a wait
  // for an edge of the retrace bit sees that edge at the exact moment it happens.
  machine_.Service(WaitKind::Retrace, std::min(now + 1000, NextRetraceEdge(now)));
  return status;
}

}  // namespace tileeng
