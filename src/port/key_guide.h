// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The key guide and the key picker as the port draws them over the scaled picture, never into
// screen memory: in the PC font, at the picture's whole-number scale, on a darkened panel
// through which the game still shows.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/machine.h"
#include "port/key_picker.h"
#include "port/overlay_painter.h"

namespace tileeng {

// Where the guide is shown: the window names its own keys, the browser page its touch controls.
enum class GuideHost { Window, Browser };

// The lines of the guide, at most kGuideColumns characters each. A line that starts with "-"
// is a heading.
std::span<const std::string_view> KeyGuideLines(GuideHost host);
inline constexpr int kGuideColumns = 38;

class SettingsPage;

struct OverlayState {
  bool guide = false;
  const KeyPicker* picker = nullptr;       // drawn when open
  std::string_view notice;                 // drawn when not empty
  const SettingsPage* settings = nullptr;  // drawn when open, over the rest
  bool Visible() const;
};

// Whether the guide is shown: F1 toggles it; on the first start it shows by itself for a while.
class GuideVisibility {
 public:
  static constexpr Micros kFirstStartTime = 6'000'000;

  bool Shown() const { return shown_; }
  void Toggle() { Set(!shown_); }
  void ShowOnFirstStart(Micros now) {
    Set(true);
    hideAt_ = now + kFirstStartTime;
  }
  // Hides the first-start guide once its time is up; true when that changed what is shown.
  bool Update(Micros now) {
    if (hideAt_ < 0 || now < hideAt_) return false;
    Set(false);
    return true;
  }
  // When Update next has something to do; nothing when it has not.
  std::optional<Micros> NextChangeAt() const {
    if (hideAt_ < 0) return std::nullopt;
    return hideAt_;
  }

 private:
  void Set(bool shown) {
    shown_ = shown;
    hideAt_ = -1;
  }
  bool shown_ = false;
  Micros hideAt_ = -1;
};

// Draws what `state` shows over `picture`, the rectangle of `image` that holds the 320 x 200
// screen. Everything outside `picture` is left alone.
void DrawOverlay(const OverlayImage& image, const OverlayRect& picture, const OverlayState& state, GuideHost host);

}  // namespace tileeng
