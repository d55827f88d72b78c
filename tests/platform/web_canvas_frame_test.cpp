// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "platform/screen_image.h"
#include "web/canvas_frame.h"

namespace tileeng {
namespace {

// Checks the picture the web page draws on its canvas. Update converts the screen and DAC to RGBA
// and becomes the state that Outdated compares later hardware with, so the page can skip frames
// that would look the same. The fixture fills both with patterns, the DAC bytes kept to six bits.
class WebCanvasFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    for (size_t i = 0; i < hardware_.screen.size(); ++i) hardware_.screen[i] = static_cast<uint8_t>(i * 7 + i / 320);
    for (size_t i = 0; i < hardware_.dac.rgb.size(); ++i) hardware_.dac.rgb[i] = static_cast<uint8_t>((i * 5) & 0x3F);
  }
  Hardware hardware_;
  CanvasFrame frame_;
};

// The canvas shows the same colours as a shot: the shot's RGB with an opaque alpha.
TEST_F(WebCanvasFrame, PictureIsTheShotsColoursAsRgba) {
  frame_.Update(hardware_);
  const std::vector<uint8_t> rgb = ScreenToRgb24(hardware_);
  const uint8_t* rgba = frame_.Rgba();
  for (size_t pixel = 0; pixel < static_cast<size_t>(kVisibleBytes); ++pixel) {
    for (size_t c = 0; c < 3; ++c) ASSERT_EQ(rgba[4 * pixel + c], rgb[3 * pixel + c]) << "pixel " << pixel;
    ASSERT_EQ(rgba[4 * pixel + 3], 0xFF) << "pixel " << pixel;
  }
}

TEST_F(WebCanvasFrame, OutdatedOnlyWhenTheVisibleScreenOrTheDacChanged) {
  EXPECT_TRUE(frame_.Outdated(hardware_)) << "nothing shown yet";
  frame_.Update(hardware_);
  EXPECT_FALSE(frame_.Outdated(hardware_));

  hardware_.screen[kVisibleBytes] ^= 1;  // below the visible picture
  EXPECT_FALSE(frame_.Outdated(hardware_));
  hardware_.screen[kVisibleBytes - 1] ^= 1;
  EXPECT_TRUE(frame_.Outdated(hardware_));
  // Updating after a change sets a new baseline, so the next result depends on the next change
  // alone.
  frame_.Update(hardware_);

  // 767 is the last of the 256 * 3 DAC bytes, the blue of colour 255.
  hardware_.dac.rgb[767] ^= 1;
  EXPECT_TRUE(frame_.Outdated(hardware_));
  frame_.Update(hardware_);

  // Nothing has changed since the last Update, so the request alone must make the frame outdated.
  frame_.Invalidate();
  EXPECT_TRUE(frame_.Outdated(hardware_));
}

}  // namespace
}  // namespace tileeng
