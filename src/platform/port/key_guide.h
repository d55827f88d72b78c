#pragma once
// The key guide and the key picker as the port draws them over the scaled picture, never into
// screen memory: in the PC font, at the picture's whole-number scale, on a darkened panel
// through which the game still shows.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/port/key_picker.h"

namespace tileeng {

// 0x00RRGGBB words (the top byte is written as 0), `pitch` words a row.
struct OverlayImage {
  uint32_t* pixels = nullptr;
  size_t pitch = 0;
  int width = 0;
  int height = 0;
};

struct OverlayRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Where the guide is shown: the window names its own keys, the browser page its touch controls.
enum class GuideHost { Window, Browser };

// The lines of the guide, at most kGuideColumns characters each. A line that starts with "-"
// is a heading.
std::span<const std::string_view> KeyGuideLines(GuideHost host);
inline constexpr int kGuideColumns = 38;

struct OverlayState {
  bool guide = false;
  const KeyPicker* picker = nullptr;  // drawn when open
  bool Visible() const { return guide || (picker != nullptr && picker->Open()); }
};

// Draws what `state` shows over `picture`, the rectangle of `image` that holds the 320 x 200
// screen. Everything outside `picture` is left alone.
void DrawOverlay(const OverlayImage& image, const OverlayRect& picture, const OverlayState& state,
                 GuideHost host);

}  // namespace tileeng
