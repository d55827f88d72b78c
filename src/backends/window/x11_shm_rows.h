// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The picture sent to an X server as its distinct rows: each is written once into memory shared
// with the server, which puts it into every window row that shows it (720 rows from 200 at
// 960 x 720). A frame then writes a quarter of the bytes that the window surface would take,
// and writing them into memory gone cold since the frame before is most of what a present costs.
// No round trip a frame: the server's event after the last rows, read by SDL's next pump, tells
// that the rows may be written again.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/hardware.h"
#include "window/picture_layout.h"
#include "window/picture_scaler.h"

namespace tileeng {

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
  bool MakeRows(int width);
  void FreeRows();

  std::unique_ptr<Connection> x_;
  std::vector<uint16_t> shownFrom_;
};

}  // namespace tileeng
