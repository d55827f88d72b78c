#include "platform/window/presenter.h"

#include <cstring>

#include "platform/screen_image.h"
#include "platform/window/picture_layout.h"

namespace tileeng {
namespace {

constexpr Uint32 FullscreenFlag(bool fullscreen) { return fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0; }

}  // namespace

std::unique_ptr<Presenter> Presenter::Open(const WindowOptions& options, std::string* error) {
  std::unique_ptr<Presenter> presenter(new Presenter());
  presenter->squarePixels_ = options.squarePixels;
  presenter->integerScaling_ = options.integerScaling;
  presenter->fullscreen_ = options.fullscreen;

  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Otherwise SDL puts the software renderer's frame through a GL texture of its own.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  const WindowSize size = DefaultWindowSize(options.scale, options.squarePixels);
  presenter->window_ =
      SDL_CreateWindow("Veltmoor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                       SDL_WINDOW_RESIZABLE | FullscreenFlag(options.fullscreen));
  if (presenter->window_ == nullptr) {
    *error = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(presenter->window_, kScreenWidth, kScreenHeight);

  // The software renderer: one stretch blit and one upload per changed frame, a fraction of
  // what a GL context costs on a machine without a GPU. SDL_RENDER_DRIVER still overrides it.
  presenter->renderer_ = SDL_CreateRenderer(presenter->window_, -1, SDL_RENDERER_SOFTWARE);
  if (presenter->renderer_ == nullptr) {
    *error = SDL_GetError();
    return nullptr;
  }
  // A texture in the window's own format lets the scaled copy skip the pixel conversion. Both
  // formats take the 0xFFRRGGBB words of ScreenToArgb8888.
  const Uint32 windowFormat = SDL_GetWindowPixelFormat(presenter->window_);
  const Uint32 format = windowFormat == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
  presenter->texture_ =
      SDL_CreateTexture(presenter->renderer_, format, SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  if (presenter->texture_ == nullptr) {
    *error = SDL_GetError();
    return nullptr;
  }
  SDL_SetTextureBlendMode(presenter->texture_, SDL_BLENDMODE_NONE);
  return presenter;
}

Presenter::~Presenter() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool Presenter::Outdated(const Hardware& hardware) const {
  return invalid_ || std::memcmp(shownScreen_.data(), hardware.screen.data(), shownScreen_.size()) != 0 ||
         std::memcmp(shownDac_.data(), hardware.dac.rgb.data(), shownDac_.size()) != 0;
}

void Presenter::Present(const Hardware& hardware) {
  std::memcpy(shownScreen_.data(), hardware.screen.data(), shownScreen_.size());
  shownDac_ = hardware.dac.rgb;
  invalid_ = false;

  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    ScreenToArgb8888(hardware, pixels, static_cast<size_t>(pitch));
    SDL_UnlockTexture(texture_);
  }

  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const PictureRect picture = FitPicture(width, height, squarePixels_, integerScaling_);
  const SDL_Rect target{picture.x, picture.y, picture.width, picture.height};

  const uint8_t* bar = hardware.dac.rgb.data();
  SDL_SetRenderDrawColor(renderer_, WidenDacComponent(bar[0]), WidenDacComponent(bar[1]),
                         WidenDacComponent(bar[2]), SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

void Presenter::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  if (fullscreen_) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
  SDL_SetWindowFullscreen(window_, FullscreenFlag(fullscreen_));
  // Without a window manager nothing gives the window its old size back.
  if (!fullscreen_ && windowedWidth_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
  invalid_ = true;
}

void Presenter::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

uint32_t Presenter::WindowId() const { return SDL_GetWindowID(window_); }

}  // namespace tileeng
