// SPDX-License-Identifier: GPL-2.0-or-later
#include "port/key_guide.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "port/overlay_painter.h"
#include "port/settings_page.h"

namespace tileeng {
namespace {

constexpr int kScreenColumns = 320 / kCell;
// The picker keeps to the screen's last text row and the pixel row above it, below the tile
// view's panels (which end at row 190): it covers no dialog, menu or message of the game.
constexpr int kPickerTop = 200 - kCell - 1;

// The game's own keys. Its command keys are case-sensitive: the menus show "(S)tatus" but take "s".
constexpr std::array<std::string_view, 10> kGameLines = {
    "Veltmoor                    F1: keys", "- In the world",
    "Arrows  walk        Enter  menu",      "s  save     l  load",
    "Esc  ends the game at once",           "- Menu and its screens: lowercase",
    "letters  o options  s status  l load", "m magic  i items  q quit  Enter back",
    "in Options  s save  l load",           "- Slots  1 to 5     Leaving  1 yes  2 no",
};

constexpr std::array<std::string_view, 6> kControllerLines = {
    "- Game controller",
    "D-pad, left stick   arrow keys",
    "A, Start  Enter     LB  s     RB  l",
    "B   Esc where a prompt takes it",
    "Y, Back   key picker, prompt's keys",
    "Slots, questions: left/right, then A",
};

constexpr std::array<std::string_view, 3> kWindowLines = {
    "- This window",
    "Alt+Enter, F11  full screen",
    "F1 guide  F2 settings  F12 screenshot",
};

constexpr std::array<std::string_view, 5> kBrowserLines = {
    "- This page    F1 or ?  this guide",   "- Touch",
    "on-screen pad   arrow keys",           "A   Enter      B   Esc in slot prompts",
    "keys  key picker  tap picture  Enter",
};

std::vector<std::string_view> GuideOf(std::span<const std::string_view> portLines) {
  std::vector<std::string_view> lines(kGameLines.begin(), kGameLines.end());
  lines.insert(lines.end(), portLines.begin(), portLines.end());
  lines.insert(lines.end(), kControllerLines.begin(), kControllerLines.end());
  return lines;
}

void DrawGuide(Painter& painter, GuideHost host) {
  const std::span<const std::string_view> lines = KeyGuideLines(host);
  const int height = static_cast<int>(lines.size()) * kCell + 8;
  // Above the picker's place, so that the two never overlap.
  const int top = std::max(0, (kPickerTop - height) / 2);
  painter.Panel(4, top, 312, height);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const int y = top + 4 + static_cast<int>(i) * kCell;
    const bool heading = !line.empty() && line.front() == '-';
    painter.Text(8, y, heading ? line.substr(2) : line, heading || i == 0 ? kHeading : kText);
  }
}

// One row of the offered keys along the bottom of the picture, the chosen one inverted, Esc
// named by its button where B gives it, and what A and B do at the right.
void DrawPicker(Painter& painter, const KeyPicker& picker) {
  constexpr int kTop = kPickerTop;
  painter.AlignRow(kTop);
  constexpr int kTextTop = kTop + 1;
  painter.Shade(0, kTop, 320, 200 - kTop);
  painter.Fill(0, kTop, 320, 1, kBorder);
  const std::vector<PickerKey>& keys = picker.Offered();
  int x = 4;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i >= picker.Choosable()) {
      const std::string label = "B:" + std::string(keys[i].label);
      painter.Text(x, kTextTop, label, kHeading);
      x += static_cast<int>(label.size()) * kCell + kCell;
      continue;
    }
    const auto width = static_cast<int>(keys[i].label.size()) * kCell;
    if (picker.Chosen() == i) {
      painter.Fill(x - 2, kTextTop, width + 4, kCell, kHeading);
      painter.Text(x, kTextTop, keys[i].label, kChosen);
    } else {
      painter.Text(x, kTextTop, keys[i].label, kText);
    }
    x += width + kCell;
  }
  const std::string_view hint = picker.Choosable() < keys.size() ? "A:press" : "A:press B:close";
  painter.Text(316 - static_cast<int>(hint.size()) * kCell, kTextTop, hint, kHeading);
}

// The notice's words in lines of at most 40 columns, stacked up from the bottom edge, or from
// the top of the picker's strip when it is shown.
void DrawNotice(Painter& painter, std::string_view text, bool pickerShown) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.size(), start + kScreenColumns);
    if (end < text.size()) {
      const size_t blank = text.rfind(' ', end);
      if (blank != std::string_view::npos && blank > start) end = blank;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end;
    while (start < text.size() && text[start] == ' ') ++start;
  }
  const int bottom = pickerShown ? kPickerTop : 200;
  const int top = bottom - static_cast<int>(lines.size()) * (kCell + 1);
  painter.AlignRow(top);
  painter.Shade(0, top, 320, bottom - top);
  painter.Fill(0, top, 320, 1, kBorder);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int y = top + 1 + static_cast<int>(i) * (kCell + 1);
    painter.Text((320 - static_cast<int>(lines[i].size()) * kCell) / 2, y, lines[i], kText);
  }
}

}  // namespace

std::span<const std::string_view> KeyGuideLines(GuideHost host) {
  static const std::vector<std::string_view> window = GuideOf(kWindowLines);
  static const std::vector<std::string_view> browser = GuideOf(kBrowserLines);
  return host == GuideHost::Browser ? browser : window;
}

bool OverlayState::Visible() const {
  return guide || (picker != nullptr && picker->Open()) || !notice.empty() ||
         (settings != nullptr && settings->IsOpen());
}

void DrawOverlay(const OverlayImage& image, const OverlayRect& picture, const OverlayState& state, GuideHost host) {
  Painter painter(image, picture);
  if (state.guide) DrawGuide(painter, host);
  const bool pickerShown = state.picker != nullptr && state.picker->Open();
  if (pickerShown) DrawPicker(painter, *state.picker);
  if (!state.notice.empty()) DrawNotice(painter, state.notice, pickerShown);
  if (state.settings != nullptr && state.settings->IsOpen()) {
    Painter page(image, picture);
    DrawSettingsPage(page, *state.settings);
  }
}

}  // namespace tileeng
