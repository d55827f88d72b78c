// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/presenter.h"

#include "window/picture_layout.h"

namespace tileeng {
namespace {

constexpr Uint32 FullscreenFlag(bool fullscreen) { return fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0; }

// 32-bit pixels that take the scaler's 0xFFRRGGBB words as they are.
bool TakesArgbWords(const SDL_Surface& surface) {
  return surface.format->format == SDL_PIXELFORMAT_RGB888 || surface.format->format == SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

std::unique_ptr<Presenter> Presenter::Open(const WindowOptions& options, std::string* error) {
  std::unique_ptr<Presenter> presenter(new Presenter());
  presenter->squarePixels_ = options.settings.squarePixels;
  presenter->integerScaling_ = options.settings.integerScaling;
  presenter->fullscreen_ = options.settings.fullscreen;

  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The window surface in the display's own memory (shared memory on X11), not a GL texture:
  // the scaled picture is written once and only copied from there.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  const WindowSize size = DefaultWindowSize(options.settings.scale, options.settings.squarePixels);
  presenter->window_ = SDL_CreateWindow("Veltmoor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                        size.height,
                                        SDL_WINDOW_RESIZABLE | FullscreenFlag(options.settings.fullscreen));
  if (presenter->window_ == nullptr) {
    *error = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(presenter->window_, kScreenWidth, kScreenHeight);
  if (SDL_GetWindowSurface(presenter->window_) == nullptr) {
    *error = SDL_GetError();
    return nullptr;
  }
  presenter->shmRows_ = X11ShmRows::Open(presenter->window_);
  return presenter;
}

Presenter::~Presenter() {
  shmRows_.reset();  // while the window's X connection is open
  if (converted_ != nullptr) SDL_FreeSurface(converted_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

SDL_Surface* Presenter::FrameSurface(SDL_Surface* window) {
  if (TakesArgbWords(*window)) return window;
  if (converted_ == nullptr || converted_->w != window->w || converted_->h != window->h) {
    if (converted_ != nullptr) SDL_FreeSurface(converted_);
    converted_ = SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, SDL_PIXELFORMAT_ARGB8888);
  }
  return converted_;
}

void Presenter::Present(const Hardware& hardware, const OverlayState& overlay) {
  shownChanges_ = hardware.pictureChanges;
  invalid_ = false;

  // Valid until the window's size changes; SDL makes a new one then.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  // The port's drawing needs the whole picture at the window's size: only without it can the X
  // server make the window's pixels from less.
  if (shmRows_ && !overlay.Visible() &&
      shmRows_->Present(scaler_, hardware, FitPicture(surface->w, surface->h, squarePixels_, integerScaling_),
                        surface->w, surface->h)) {
    return;
  }
  SDL_Surface* frame = FrameSurface(surface);
  if (frame == nullptr || SDL_LockSurface(frame) != 0) return;
  const OutputImage out{static_cast<uint32_t*>(frame->pixels), frame->w, frame->h,
                        static_cast<std::size_t>(frame->pitch)};
  const PictureRect picture = FitPicture(out.width, out.height, squarePixels_, integerScaling_);
  scaler_.Scale(hardware, picture, out);
  // The port's own drawing over the picture, never in screen memory.
  if (overlay.Visible()) {
    DrawOverlay({out.pixels, out.pitchBytes / sizeof(uint32_t), out.width, out.height},
                {picture.x, picture.y, picture.width, picture.height}, overlay, GuideHost::Window);
  }
  SDL_UnlockSurface(frame);
  if (frame != surface) SDL_BlitSurface(frame, nullptr, surface, nullptr);
  SDL_UpdateWindowSurface(window_);
}

void Presenter::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  if (fullscreen_) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
  SDL_SetWindowFullscreen(window_, FullscreenFlag(fullscreen_));
  // Without a window manager nothing gives the window its old size back.
  if (!fullscreen_ && windowedWidth_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
  invalid_ = true;
}

void Presenter::SetPictureShape(bool squarePixels, bool integerScaling) {
  squarePixels_ = squarePixels;
  integerScaling_ = integerScaling;
  invalid_ = true;
}

void Presenter::SetWindowScale(int scale) {
  const WindowSize size = DefaultWindowSize(scale, squarePixels_);
  if (fullscreen_) {
    windowedWidth_ = size.width;
    windowedHeight_ = size.height;
    return;
  }
  SDL_SetWindowSize(window_, size.width, size.height);
  invalid_ = true;
}

void Presenter::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

uint32_t Presenter::WindowId() const { return SDL_GetWindowID(window_); }

}  // namespace tileeng
