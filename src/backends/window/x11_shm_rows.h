// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The picture sent to an X server, which scales it: where the picture fills the window, the
// screen's own 320 x 200 pixels through the DAC, scaled by the server in one request (RENDER,
// nearest neighbour, by a transform whose every sample lies well inside the pixel that
// PictureScaler takes: ServerScale); otherwise the picture's distinct rows, each put into every
// window row that shows it (one request a row, or two rows where they follow each other). A
// frame then writes a twelfth (or a quarter) of the bytes that the window surface would take,
// and writing them into memory gone cold since the frame before is most of what a present costs.
// No round trip a frame: the server's event after the last rows, read by SDL's next pump, tells
// that the rows may be written again.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/hardware.h"
#include "window/picture_layout.h"
#include "window/picture_scaler.h"

namespace tileeng {

// A scale in 16.16 fixed point as RENDER takes it: window pixel d (its centre, d + 0.5) samples
// the screen at scale * (d + 0.5) + offset.
struct FixedScale {
  int32_t scale = 0;
  int32_t offset = 0;
};
// The scale from `windowPixels` to `screenPixels` by which window pixel d samples screen pixel
// d * screenPixels / windowPixels, as PictureScaler maps it, every sample at least kSampleMargin
// inside that pixel, so that the server's own rounding cannot move it; nothing when there is none.
std::optional<FixedScale> ServerScale(int screenPixels, int windowPixels);
inline constexpr double kSampleMargin = 1.0 / 4096;

class X11ShmRows {
 public:
  // Nothing unless the window is on an X server that shares memory with the program and takes
  // 0xRRGGBB words as its pixels.
  static std::unique_ptr<X11ShmRows> Open(SDL_Window* window);
  ~X11ShmRows();
  X11ShmRows(const X11ShmRows&) = delete;
  X11ShmRows& operator=(const X11ShmRows&) = delete;

  // The picture of a window `width` x `height` pixels, as PictureScaler::Scale makes it, sent to
  // the server; false when it cannot be (the window's surface shows it then).
  bool Present(PictureScaler& scaler, const Hardware& hardware, const PictureRect& picture, int width, int height);

 private:
  struct Connection;
  explicit X11ShmRows(std::unique_ptr<Connection> connection);
  // Rows `width` x `height`; `scaled`: the screen's, for the server to scale.
  bool MakeRows(int width, int height, bool scaled);
  void FreeRows();

  std::unique_ptr<Connection> x_;
  std::vector<uint16_t> shownFrom_;
};

}  // namespace tileeng
