// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window and what it shows: the screen scaled into the window's own surface by our
// PictureScaler, which SDL then only copies to the display; on an X server that shares memory,
// while the port draws nothing over it, the screen or the picture's distinct rows, from which
// the server makes the window's pixels (X11ShmRows). A new picture is presented only
// when the screen or the DAC was written since the last one, or the window needs drawing again.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/hardware.h"
#include "port/key_guide.h"
#include "window/picture_scaler.h"
#include "window/window_machine.h"
#include "window/x11_shm_rows.h"

namespace tileeng {

class Presenter {
 public:
  // Needs SDL video; nothing with *error set when the window cannot be made.
  static std::unique_ptr<Presenter> Open(const WindowOptions& options, std::string* error);
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  // The screen or the DAC was written since the last present, or the window was exposed or
  // resized since.
  bool Outdated(const Hardware& hardware) const { return invalid_ || hardware.pictureChanges != shownChanges_; }
  // `overlay`: the port's key guide and picker, drawn over the scaled picture.
  void Present(const Hardware& hardware, const OverlayState& overlay);
  // The window must be drawn again (exposed, resized).
  void Invalidate() { invalid_ = true; }

  void ToggleFullscreen();
  // The picture's shape and scaling from the next picture on.
  void SetPictureShape(bool squarePixels, bool integerScaling);
  // The window at 320 x `scale` pixels wide; in full screen, the size it comes back to.
  void SetWindowScale(int scale);
  bool Fullscreen() const { return fullscreen_; }
  void SetTitle(const std::string& title);
  uint32_t WindowId() const;
  SDL_Window* Window() const { return window_; }

 private:
  Presenter() = default;
  // The image to draw this frame into, at the window's size in pixels: the window surface
  // itself when it holds 0xRRGGBB words, else a surface of our own that is blitted to it.
  SDL_Surface* FrameSurface(SDL_Surface* window);

  SDL_Window* window_ = nullptr;
  SDL_Surface* converted_ = nullptr;  // only for a window surface of another pixel format
  PictureScaler scaler_;
  std::unique_ptr<X11ShmRows> shmRows_;  // nothing: every picture goes through the window surface
  bool squarePixels_ = false;
  bool integerScaling_ = false;
  bool fullscreen_ = false;
  int windowedWidth_ = 0;  // the window size to come back to from fullscreen
  int windowedHeight_ = 0;
  bool invalid_ = true;
  uint64_t shownChanges_ = 0;
};

}  // namespace tileeng
