// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "port/key_guide.h"
#include "port/settings_page.h"

namespace tileeng {
namespace {

std::vector<PageSetting> TwoSettings() { return {{"Aspect", {"4:3", "square"}, 0}, {"Scale", {"1x", "2x", "3x"}, 2}}; }

// Up and down go round the settings, left and right round the selected one's choices; a setting
// with one choice cannot change, and a page with nothing on it changes nothing.
TEST(SettingsPage, SelectsAndChangesWrappingAround) {
  SettingsPage page;
  EXPECT_FALSE(page.IsOpen());
  page.Open(TwoSettings());
  EXPECT_TRUE(page.IsOpen());
  page.Select(-1);
  EXPECT_EQ(page.Selected(), 1u);
  EXPECT_EQ(page.Change(1), 1u);
  EXPECT_EQ(page.Settings()[1].chosen, 0u);
  EXPECT_EQ(page.Change(-2), 1u);
  EXPECT_EQ(page.Settings()[1].chosen, 1u);
  page.Select(3);
  EXPECT_EQ(page.Change(1), 0u);
  EXPECT_EQ(page.Settings()[0].chosen, 1u);
  page.Close();
  page.Open({{"Only", {"one"}, 0}});
  EXPECT_EQ(page.Selected(), 0u);  // the old selection is past the end of the new page
  EXPECT_EQ(page.Change(1), std::nullopt);
  SettingsPage empty;
  empty.Open({});
  empty.Select(1);
  EXPECT_EQ(empty.Change(1), std::nullopt);
}

// The page is drawn over everything else of the port's, and only while it is open.
TEST(SettingsPage, DrawnOverThePictureOnlyWhileOpen) {
  std::vector<uint32_t> pixels(320 * 200, 0xFF808080);
  SettingsPage page;
  page.Open(TwoSettings());
  page.Close();
  const OverlayImage image{pixels.data(), 320, 320, 200};
  DrawOverlay(image, {0, 0, 320, 200}, {false, nullptr, {}, &page}, GuideHost::Window);
  EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return p == 0xFF808080; }));
  page.Open(TwoSettings());
  EXPECT_TRUE((OverlayState{false, nullptr, {}, &page}.Visible()));
  DrawOverlay(image, {0, 0, 320, 200}, {false, nullptr, {}, &page}, GuideHost::Window);
  EXPECT_GT(std::count(pixels.begin(), pixels.end(), 0xFFFFFFFF), 100);   // the line not selected
  EXPECT_GT(std::count(pixels.begin(), pixels.end(), 0xFFFFFF55), 2000);  // the selected line
}

}  // namespace
}  // namespace tileeng
