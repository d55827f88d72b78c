// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/panel.h"

#include <algorithm>
#include <limits>

#include "platform/pc_keys.h"
#include "platform/runtime_error.h"

namespace tileeng {

namespace {

// An inset edge that leaves the 16-bit range overflows, as the 16-bit arithmetic of the
// nested outlines would.
constexpr Location kPanelInset{0x1400, 0x0010};

int16_t Checked16(int value) {
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
    RaiseRuntimeError(kOverflow, kPanelInset);
  return static_cast<int16_t>(value);
}

void DrawOutline(Display& display, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t style) {
  int nearColour = 0;
  int farColour = 0;
  if (style == kRaisedOutline) {
    nearColour = kPanelLight;
    farColour = kPanelDark;
  } else if (style == kSunkenOutline) {
    nearColour = kPanelDark;
    farColour = kPanelLight;
  } else {
    return;
  }
  // Top, left, right, bottom: the corners (x2, y1) and (x1, y2) end in the far colour.
  display.DrawLine(x1, y1, x2, y1, nearColour);
  display.DrawLine(x1, y1, x1, y2, nearColour);
  display.DrawLine(x2, y1, x2, y2, farColour);
  display.DrawLine(x1, y2, x2, y2, farColour);
}

}  // namespace

void DrawPanel(Display& display, PanelRect rect, PanelStyle style) {
  // Each level of border draws one outline one pixel inside the previous one; only the
  // innermost is filled. A negative width would never count down to 0, so it draws as 0.
  const int levels = std::max<int>(style.borderWidth, 0);
  int16_t left = rect.x1, top = rect.y1, right = rect.x2, bottom = rect.y2;
  for (int level = 0;; ++level) {
    DrawOutline(display, left, top, right, bottom, style.outline);
    if (level == levels) break;
    left = Checked16(left + 1);
    top = Checked16(top + 1);
    right = Checked16(right - 1);
    bottom = Checked16(bottom - 1);
  }
  const int colour = style.fillColour == kPanelFillColour ? kPanelFill : style.fillColour;
  display.FillBox(Checked16(left + 1), Checked16(top + 1), Checked16(right - 1), Checked16(bottom - 1), colour);
}

void PrintAt(Display& display, int row, int column, std::string_view text) {
  display.SetTextCursor(row, column);
  display.PrintText(text, true);
}

void PrintLabelNumber(Display& display, int row, int column, std::string_view label, int16_t value) {
  display.SetTextCursor(row, column);
  display.PrintText(label, false);
  display.PrintNumber(value);
}

void PrintLabelText(Display& display, int row, int column, std::string_view label, std::string_view text) {
  display.SetTextCursor(row, column);
  display.PrintText(label, false);
  display.PrintText(text, true);
}

std::string WaitForKey(Keyboard& keyboard, std::initializer_list<std::string_view> accepted, KeyWait about) {
  about.keys = {accepted.begin(), accepted.size()};
  keyboard.WaitsFor(about);
  for (;;) {
    std::string key = keyboard.PollKey();
    if (key.empty()) continue;
    if (std::find(accepted.begin(), accepted.end(), std::string_view(key)) != accepted.end()) {
      if (key == kEscKey) keyboard.ConsumeEsc();  // an Esc that cancels only cancels
      keyboard.WaitsFor({});
      return key;
    }
  }
}

}  // namespace tileeng
