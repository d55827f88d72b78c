// SPDX-License-Identifier: GPL-2.0-or-later
#include "port/key_guide.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/font8x8.h"

namespace tileeng {
namespace {

constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kText = kOpaque | 0xFFFFFF;
constexpr uint32_t kHeading = kOpaque | 0xFFFF55;
constexpr uint32_t kBorder = kOpaque | 0xAAAAAA;
constexpr uint32_t kChosen = kOpaque | 0x000000;
constexpr int kCell = 8;  // the font's cell, in screen pixels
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

constexpr std::array<std::string_view, 5> kControllerLines = {
    "- Game controller",           "D-pad, left stick   arrow keys",       "A, Start   Enter",
    "B   Esc in the slot prompts", "Y, Back    key picker for the others",
};

constexpr std::array<std::string_view, 3> kWindowLines = {
    "- This window",
    "Alt+Enter, F11  full screen",
    "F12  screenshot     F1  this guide",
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

class Painter {
 public:
  Painter(const OverlayImage& image, const OverlayRect& picture) : image_(image) {
    // Laid out on the 320 x 200 grid of the screen, each of its pixels a whole number of the
    // picture's across and down (so stretched about as the picture is), centred in it.
    scaleX_ = std::max(1, picture.width / 320);
    scaleY_ = std::max(1, picture.height / 200);
    originX_ = picture.x + (picture.width - 320 * scaleX_) / 2;
    originY_ = picture.y + (picture.height - 200 * scaleY_) / 2;
    clip_ = picture;
  }

  // From here on screen row `row` starts where the picture shows that row, so that what is
  // drawn below it keeps below the game's rows above it whatever the picture's stretch.
  void AlignRow(int row) { originY_ = clip_.y + (row * clip_.height + 199) / 200 - row * scaleY_; }

  // A panel in screen pixels: darkened to a quarter, with a border.
  void Panel(int x, int y, int width, int height) {
    Shade(x, y, width, height);
    Fill(x, y, width, 1, kBorder);
    Fill(x, y + height - 1, width, 1, kBorder);
    Fill(x, y, 1, height, kBorder);
    Fill(x + width - 1, y, 1, height, kBorder);
  }

  void Shade(int x, int y, int width, int height) {
    ForEachPixel(x, y, width, height, [](uint32_t& pixel) { pixel = kOpaque | ((pixel >> 2) & 0x3F3F3F); });
  }

  void Fill(int x, int y, int width, int height, uint32_t colour) {
    ForEachPixel(x, y, width, height, [colour](uint32_t& pixel) { pixel = colour; });
  }

  void Text(int x, int y, std::string_view text, uint32_t colour) {
    for (size_t i = 0; i < text.size(); ++i) Glyph(x + static_cast<int>(i) * kCell, y, text[i], colour);
  }

 private:
  void Glyph(int x, int y, char c, uint32_t colour) {
    const auto& rows = Glyph8x8(static_cast<unsigned char>(c));
    for (int row = 0; row < kCell; ++row) {
      // Each run of set bits as one box.
      for (int column = 0; column < kCell;) {
        if ((rows[row] & (0x80 >> column)) == 0) {
          ++column;
          continue;
        }
        int end = column + 1;
        while (end < kCell && (rows[row] & (0x80 >> end)) != 0) ++end;
        Fill(x + column, y + row, end - column, 1, colour);
        column = end;
      }
    }
  }

  // Screen-pixel rectangle -> the image's pixels, clipped to the picture and the image.
  template <typename Action>
  void ForEachPixel(int x, int y, int width, int height, Action action) {
    const int left = std::max({originX_ + x * scaleX_, clip_.x, 0});
    const int top = std::max({originY_ + y * scaleY_, clip_.y, 0});
    const int right = std::min({originX_ + (x + width) * scaleX_, clip_.x + clip_.width, image_.width});
    const int bottom = std::min({originY_ + (y + height) * scaleY_, clip_.y + clip_.height, image_.height});
    for (int py = top; py < bottom; ++py) {
      uint32_t* row = image_.pixels + static_cast<size_t>(py) * image_.pitch;
      for (int px = left; px < right; ++px) action(row[px]);
    }
  }

  const OverlayImage& image_;
  OverlayRect clip_;
  int scaleX_ = 1;
  int scaleY_ = 1;
  int originX_ = 0;
  int originY_ = 0;
};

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

void DrawOverlay(const OverlayImage& image, const OverlayRect& picture, const OverlayState& state, GuideHost host) {
  Painter painter(image, picture);
  if (state.guide) DrawGuide(painter, host);
  const bool pickerShown = state.picker != nullptr && state.picker->Open();
  if (pickerShown) DrawPicker(painter, *state.picker);
  if (!state.notice.empty()) DrawNotice(painter, state.notice, pickerShown);
}

}  // namespace tileeng
