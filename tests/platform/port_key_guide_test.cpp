// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "port/key_guide.h"

namespace tileeng {
namespace {

constexpr uint32_t kGame = 0xFF808080;

struct Canvas {
  Canvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, kGame) {}
  OverlayImage Image() { return {pixels.data(), static_cast<size_t>(width), width, height}; }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  int width, height;
  std::vector<uint32_t> pixels;
};

TEST(KeyGuide, EveryLineFitsTheGuidePanel) {
  for (GuideHost host : {GuideHost::Window, GuideHost::Browser}) {
    for (std::string_view line : KeyGuideLines(host)) {
      const size_t shown = !line.empty() && line.front() == '-' ? line.size() - 2 : line.size();
      EXPECT_LE(shown, size_t{kGuideColumns}) << line;
    }
  }
}

// The guide names the keys a new player needs and says that letters are lowercase.
TEST(KeyGuide, NamesTheKeysOfEveryScreen) {
  for (GuideHost host : {GuideHost::Window, GuideHost::Browser}) {
    std::string text;
    for (std::string_view line : KeyGuideLines(host)) text += std::string(line) + "\n";
    for (const char* needed :
         {"F1: keys", "Arrows", "Enter", "Esc", "lowercase", "1 to 5", "1 yes", "2 no", "o options", "s status",
          "q quit", "D-pad", "key picker", "LB  s", "RB  l", "left/right, then A"}) {
      EXPECT_NE(text.find(needed), std::string::npos) << needed;
    }
    EXPECT_EQ(text.find("F2 settings") != std::string::npos, host == GuideHost::Window) << "the window's page";
  }
}

// Drawn over a picture inside a window with bars: the bars stay as they were, the panel darkens
// the picture, and each font pixel becomes a box of the picture's whole-number scale across and
// down (3 x 3 for 960 x 600; 2 x 3 for the 4:3 picture of a 1100 x 700 window).
TEST(KeyGuide, DrawsOnlyInsideThePictureAtItsScale) {
  struct Case {
    OverlayRect picture;
    int fontBox;
  };
  for (const Case& c : {Case{{70, 50, 960, 600}, 9}, Case{{83, 0, 933, 700}, 6}}) {
    Canvas canvas(1100, 700);
    const OverlayRect& picture = c.picture;
    KeyPicker picker;
    picker.Show();
    DrawOverlay(canvas.Image(), picture, {true, &picker, {}, nullptr}, GuideHost::Window);
    for (int y = 0; y < canvas.height; ++y) {
      for (int x = 0; x < canvas.width; ++x) {
        const bool inside = x >= picture.x && x < picture.x + picture.width && y >= picture.y &&
                            y < picture.y + picture.height;
        if (!inside) {
          ASSERT_EQ(canvas.At(x, y), kGame) << x << "," << y;
        }
      }
    }
    int darkened = 0;
    int text = 0;
    for (uint32_t pixel : canvas.pixels) {
      darkened += pixel == (0xFF000000 | (kGame >> 2 & 0x3F3F3F));
      text += pixel == 0xFFFFFFFF;
    }
    EXPECT_GT(darkened, picture.width * picture.height / 3);
    EXPECT_GT(text, 1000);
    EXPECT_EQ(text % c.fontBox, 0);
  }
}

// The picker keeps to the last text row and the pixel row above it, below every panel of the
// game (the dialog bar, the menu, the info screens and their message bar end by row 190), also
// where the picture is stretched by a scale that is not whole (the 4:3 picture of 960 x 720
// shows a screen row 3.6 pixels high); its text fits the width for the longest list, the
// command menu's.
TEST(KeyGuide, PickerKeepsBelowTheGamesPanels) {
  const std::vector<std::string> menu = {"i", "\r", "l", "m", "o", "q", "s"};
  const std::vector<std::string> slots = {"1", "2", "3", "4", "5", "\x1b"};
  struct Case {
    const std::vector<std::string>* keys;
    OverlayRect picture;
  };
  for (const Case& c : {Case{&menu, {0, 0, 320, 200}}, Case{&slots, {0, 0, 320, 200}}, Case{&menu, {0, 0, 960, 720}},
                        Case{&slots, {83, 0, 933, 700}}, Case{&menu, {0, 10, 641, 401}}}) {
    const OverlayRect& picture = c.picture;
    Canvas canvas(picture.x + picture.width, picture.y + picture.height);
    KeyPicker picker;
    picker.Offer(*c.keys, c.keys == &slots);
    picker.Show();
    DrawOverlay(canvas.Image(), picture, {false, &picker, {}, nullptr}, GuideHost::Window);
    const int gameRowsEnd = picture.y + (191 * picture.height + 199) / 200;
    int textPixels = 0;
    for (int y = 0; y < canvas.height; ++y) {
      for (int x = 0; x < canvas.width; ++x) {
        if (y < gameRowsEnd) {
          ASSERT_EQ(canvas.At(x, y), kGame) << x << "," << y << " in " << picture.width << "x" << picture.height;
        } else {
          textPixels += canvas.At(x, y) == 0xFFFFFFFF;
        }
      }
    }
    EXPECT_GT(textPixels, 20);
  }
}

// A notice is drawn along the bottom edge in lines of at most 40 columns, broken between words;
// above the picker's strip when the picker is shown.
TEST(KeyGuide, NoticeKeepsToTheBottomEdgeAboveThePicker) {
  const std::vector<std::string> slots = {"1", "2", "3", "4", "5", "\x1b"};
  struct Case {
    std::string_view notice;
    bool picker;
    int top;  // the first screen row drawn on
  };
  for (const Case& c :
       {Case{"Enter: end", false, 191}, Case{"Screenshot saved: tileeng-20261230-105027-1.png", false, 182},
        Case{"Enter: end", true, 182}}) {
    Canvas canvas(320, 200);
    KeyPicker picker;
    picker.Offer(slots, true);
    if (c.picker) picker.Show();
    DrawOverlay(canvas.Image(), {0, 0, 320, 200}, {false, &picker, c.notice, nullptr}, GuideHost::Window);
    int firstDrawn = 200;
    for (int y = 199; y >= 0; --y) {
      for (int x = 0; x < 320; ++x) {
        if (canvas.At(x, y) != kGame) firstDrawn = y;
      }
    }
    EXPECT_EQ(firstDrawn, c.top) << c.notice;
    // Every line holds text.
    for (int line = c.top; line < (c.picker ? 191 : 200); line += 9) {
      int text = 0;
      for (int y = line; y < line + 9; ++y) {
        for (int x = 0; x < 320; ++x) text += canvas.At(x, y) == 0xFFFFFFFF;
      }
      EXPECT_GT(text, 20) << c.notice << " row " << line;
    }
  }
}

TEST(KeyGuide, NothingShownDrawsNothing) {
  Canvas canvas(320, 200);
  KeyPicker closed;
  DrawOverlay(canvas.Image(), {0, 0, 320, 200}, {false, &closed, {}, nullptr}, GuideHost::Window);
  EXPECT_TRUE(std::all_of(canvas.pixels.begin(), canvas.pixels.end(), [](uint32_t p) { return p == kGame; }));
}

}  // namespace
}  // namespace tileeng
