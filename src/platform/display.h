// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Display services of the 320 x 200, 256-colour mode: clear, clipped lines and boxes, the image
// put with its combining actions, text on the 40 x 25 grid, and the VGA DAC and status ports.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/drawing_time.h"
#include "platform/hardware.h"
#include "platform/machine.h"

namespace tileeng {

enum class BlitAction : int { Or = 0, And = 1, CopyInverted = 2, Copy = 3, Xor = 4 };

class Display {
 public:
  Display(Hardware& hardware, Machine& machine);

  // Mode 13h: screen memory cleared, DAC loaded with the VGA default palette, text cursor at
  // row 1, column 1, and the window (if any) opens.
  void SetGraphicsMode();
  // Back to the starting text mode (the window closes). Called by the program end.
  void SetTextMode();

  void ClearScreen();
  void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour);
  // End point given as single-precision reals, rounded halves-to-even, low 16 bits used.
  void DrawLine(int16_t x1, int16_t y1, float x2, float y2, int colour);
  // The same line as the one above, quicker when (x1, y1) lies on the screen and only the far
  // end can need cutting (the battle wipe's case). Returns the pixels it plotted.
  int DrawLineFromScreenPoint(int16_t x1, int16_t y1, float x2, float y2, int colour);
  void FillBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour);
  // `image` is a SpriteImage: widthBits, height (16-bit little-endian), then the pixels.
  // Fails with error 5 when the image does not lie wholly on the screen or is empty.
  void PutImage(int16_t x, int16_t y, std::span<const uint8_t> image, BlitAction action);
  // Whether PutImage puts `image` whole as a 16 x 16 tile wherever that lies on the screen: its
  // header says 16 x 16, it holds the 256 pixels, and none of them lies in screen memory.
  bool IsWholeTile(std::span<const uint8_t> image) const;
  // PutImage(x, y, tile, BlitAction::Copy) for a tile that IsWholeTile, 0 <= x <= 304, 0 <= y <= 184.
  void PutWholeTile(int16_t x, int16_t y, const uint8_t* tile);

  void SetTextCursor(int row, int column);
  void PrintText(std::string_view text, bool newline);
  void PrintNumber(int16_t value);  // the number form, then a line feed
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }

  // Inline: a fade frame writes all 768 components through the data port.
  void SetDacWriteIndex(uint8_t index) {
    hardware_.dac.writeIndex = index;
    hardware_.dac.writeComponent = 0;
  }
  void WriteDacData(uint8_t value) {
    Dac& dac = hardware_.dac;
    dac.rgb[3u * dac.writeIndex + dac.writeComponent] = static_cast<uint8_t>(value & 0x3F);
    hardware_.PictureChanged();
    if (++dac.writeComponent == 3) {
      dac.writeComponent = 0;
      dac.writeIndex = static_cast<uint8_t>(dac.writeIndex + 1);
    }
  }
  // The values written in turn, as that many single writes; `values` does not lie in the DAC.
  void WriteDacData(std::span<const uint8_t> values);
  void SetDacReadIndex(uint8_t index);
  uint8_t ReadDacData();
  // Bit 3 is the vertical retrace bit. Each read is a poll: after it, time may pass up to
  // 1 ms, never past the bit's next change.
  uint8_t ReadInputStatus();

  // For reading: every write goes through the operations above, which mark the picture changed.
  std::span<const uint8_t, kScreenMemoryBytes> Memory() const { return hardware_.screen; }

  // How fast drawing that took time on a PC of the game's day goes (the battle wipe).
  void SetDrawingPace(DrawingPace pace) { pace_ = pace; }
  DrawingTime StartDrawingTime() {
    const bool paced = machine_.DrawingPaced(pace_ == DrawingPace::PeriodPc);
    return DrawingTime(machine_, paced ? DrawingPace::PeriodPc : DrawingPace::Instant);
  }

  // The byte read: PeekByte(offset) reads the memory selected by SetByteReadTarget, ScreenMemory
  // until another is chosen.
  void SetByteReadTarget(std::span<const uint8_t> target) { peekTarget_ = target; }
  uint8_t PeekByte(uint16_t offset) const;

 private:
  void PrintItem(std::string_view item);  // fit rule, then the characters
  void PutChar(char c);
  void LineFeed();

  Hardware& hardware_;
  Machine& machine_;
  std::span<const uint8_t> peekTarget_;
  int row_ = 1;
  int column_ = 1;
  DrawingPace pace_ = DrawingPace::PeriodPc;
};

// The pixels Display::DrawLineFromScreenPoint plots for that line, without drawing it.
int LinePixelsFromScreenPoint(int16_t x1, int16_t y1, float x2, float y2);

// The standard VGA default palette (768 six-bit components).
const std::array<uint8_t, 768>& DefaultVgaPalette();

}  // namespace tileeng
