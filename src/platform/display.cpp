// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/display.h"

#include <algorithm>
#include <cstring>

#include "platform/locations.h"
#include "platform/runtime_error.h"

namespace tileeng {

Display::Display(Hardware& hardware, Machine& machine)
    : hardware_(hardware), machine_(machine), peekTarget_(hardware.screen) {}

uint8_t Display::PeekByte(uint16_t offset) const {
  // Reading past the end of the selected memory is refused rather than reading other memory.
  if (offset >= peekTarget_.size()) RaiseRuntimeError(kIllegalFunctionCall, loc::kPeekByte);
  return peekTarget_[offset];
}

void Display::SetGraphicsMode() {
  machine_.EnterGraphicsMode();
  hardware_.graphicsMode = true;
  // The mode switch clears the whole of video memory, undisplayed bytes included.
  hardware_.screen.fill(0);
  hardware_.dac = Dac{};
  hardware_.dac.rgb = DefaultVgaPalette();
  hardware_.PictureChanged();
  row_ = 1;
  column_ = 1;
}

void Display::SetTextMode() {
  machine_.LeaveGraphicsMode();
  hardware_.graphicsMode = false;
}

void Display::ClearScreen() {
  std::fill_n(hardware_.screen.begin(), kVisibleBytes, uint8_t{0});
  hardware_.PictureChanged();
  row_ = 1;
  column_ = 1;
}

void Display::FillBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour) {
  const int left = std::max<int>(std::min(x1, x2), 0);
  const int right = std::min<int>(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max<int>(std::min(y1, y2), 0);
  const int bottom = std::min<int>(std::max(y1, y2), kScreenHeight - 1);
  if (left > right || top > bottom) return;
  hardware_.PictureChanged();
  const auto value = static_cast<uint8_t>(colour & 0xFF);
  const auto width = static_cast<std::size_t>(right - left + 1);
  uint8_t* row = hardware_.screen.data() + top * kScreenWidth + left;
  if (width == kScreenWidth) {  // rows of the whole width lie end to end
    std::memset(row, value, width * static_cast<std::size_t>(bottom - top + 1));
    return;
  }
  // A row of a box is short: 16 bytes a store (the last store ending at the row's end) beat the
  // string store the compiler makes of a row's memset.
  if (width < 16) {
    for (int y = top; y <= bottom; ++y, row += kScreenWidth) std::memset(row, value, width);
    return;
  }
  std::array<uint8_t, 16> pattern;
  pattern.fill(value);
  for (int y = top; y <= bottom; ++y, row += kScreenWidth) {
    for (std::size_t x = 0; x + 16 < width; x += 16) std::memcpy(row + x, pattern.data(), 16);
    std::memcpy(row + width - 16, pattern.data(), 16);
  }
}

void Display::WriteDacData(std::span<const uint8_t> values) {
  Dac& dac = hardware_.dac;
  hardware_.PictureChanged();
  // The component written next, 0 to 767: each write moves it on by one, round the table.
  std::size_t at = 3u * dac.writeIndex + dac.writeComponent;
  while (!values.empty()) {
    const std::size_t count = std::min(values.size(), dac.rgb.size() - at);
    uint8_t* out = dac.rgb.data() + at;
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
      uint64_t word;
      std::memcpy(&word, values.data() + i, sizeof word);
      word &= 0x3F3F3F3F3F3F3F3Full;
      std::memcpy(out + i, &word, sizeof word);
    }
    for (; i < count; ++i) out[i] = static_cast<uint8_t>(values[i] & 0x3F);
    values = values.subspan(count);
    at = (at + count) % dac.rgb.size();
  }
  dac.writeIndex = static_cast<uint8_t>(at / 3);
  dac.writeComponent = static_cast<uint8_t>(at % 3);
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
