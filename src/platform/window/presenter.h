#pragma once
// The window and what it shows: ScreenMemory through the DAC, scaled with nearest-neighbour
// into the picture rectangle, bars in DAC colour 0 around it. Remembers what it last showed so
// that an unchanged screen is never presented again.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/hardware.h"
#include "platform/window/window_machine.h"

namespace tileeng {

class Presenter {
 public:
  // Needs SDL video; nothing with *error set when the window cannot be made.
  static std::unique_ptr<Presenter> Open(const WindowOptions& options, std::string* error);
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  // The visible bytes or the DAC differ from what was last presented, or the window was
  // exposed or resized since.
  bool Outdated(const Hardware& hardware) const;
  void Present(const Hardware& hardware);
  // The window must be drawn again (exposed, resized).
  void Invalidate() { invalid_ = true; }

  void ToggleFullscreen();
  bool Fullscreen() const { return fullscreen_; }
  void SetTitle(const std::string& title);
  uint32_t WindowId() const;
  SDL_Window* Window() const { return window_; }

 private:
  Presenter() = default;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool squarePixels_ = false;
  bool integerScaling_ = false;
  bool fullscreen_ = false;
  int windowedWidth_ = 0;  // the window size to come back to from fullscreen
  int windowedHeight_ = 0;
  bool invalid_ = true;
  std::array<uint8_t, kVisibleBytes> shownScreen_{};
  std::array<uint8_t, 768> shownDac_{};
};

}  // namespace tileeng
