// SPDX-License-Identifier: GPL-2.0-or-later
// The icon: the hero facing down on the grass tile, each pixel of the art a square of
// SIZE / 16 pixels; and the enlargement of any PNG by whole pixels.
#include <gtest/gtest.h>

#include "platform/png_file.h"
#include "tool_fixture.h"

namespace tileeng::datatool::testing {
namespace {

class Icon : public BuiltGameTest {
 protected:
  std::filesystem::path out() const { return dir_.path() / "out.png"; }
  PngImage Read(const std::filesystem::path& file) {
    auto png = ReadPng(file);
    EXPECT_TRUE(png) << png.error().message;
    return png ? *png : PngImage{};
  }
};

TEST_F(Icon, IsTheHeroFacingDownOnGrassEnlargedByWholePixels) {
  for (int size : {16, 48, 256}) {
    ToolRun run = RunTool({"icon", game().string(), std::to_string(size), out().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    PngImage png = Read(out());
    ASSERT_EQ(png.width, size);
    ASSERT_EQ(png.height, size);
    EXPECT_TRUE(png.indexed);
    EXPECT_EQ(png.palette.at(3 * 200 + 2), (FixtureBlue(200) << 2) | (FixtureBlue(200) >> 4));
    const int f = size / 16;
    // The grass tile's corner pixel fills the first f x f square; the hero's block covers
    // art pixels 6 to 9, with grass left where his mask keeps it.
    EXPECT_EQ(PixelAt(png, f - 1, f - 1), kCornerColour) << size;
    EXPECT_EQ(PixelAt(png, f, 0), SlotColour(SlotOf("grass1.mdt"))) << size;
    EXPECT_EQ(PixelAt(png, 6 * f, 6 * f), SlotColour(SlotOf("guyd1.mdt"))) << size;
    EXPECT_EQ(PixelAt(png, 10 * f - 1, 10 * f - 1), SlotColour(SlotOf("guyd1.mdt"))) << size;
    EXPECT_EQ(PixelAt(png, 10 * f, 10 * f), SlotColour(SlotOf("grass1.mdt"))) << size;
    EXPECT_EQ(PixelAt(png, 6 * f - 1, 6 * f), SlotColour(SlotOf("grass1.mdt"))) << size;
  }
}

TEST_F(Icon, SizesThatAreNoWholeMultipleOfTheTileFail) {
  for (const char* size : {"0", "8", "20", "1040"}) {
    ToolRun run = RunTool({"icon", game().string(), size, out().string()});
    EXPECT_EQ(run.status, 1) << size;
    EXPECT_NE(run.err.find("multiple of 16"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(out())) << size;
  }
}

TEST_F(Icon, EnlargeRepeatsEachPixelOfAnRgbImage) {
  PngImage rgb;
  rgb.width = 2;
  rgb.height = 1;
  rgb.pixels = {1, 2, 3, 4, 5, 6};
  Status written = WritePng(dir_.path() / "in.png", rgb);
  ASSERT_TRUE(written) << written.error().message;
  ToolRun run = RunTool({"enlarge", (dir_.path() / "in.png").string(), "3", out().string()});
  ASSERT_EQ(run.status, 0) << run.err;
  PngImage large = Read(out());
  ASSERT_EQ(large.width, 6);
  ASSERT_EQ(large.height, 3);
  EXPECT_FALSE(large.indexed);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 6; ++x)
      for (int c = 0; c < 3; ++c)
        EXPECT_EQ(large.pixels.at(static_cast<size_t>(3 * (y * 6 + x) + c)),
                  rgb.pixels.at(static_cast<size_t>(3 * (x / 3) + c)))
            << x << "," << y;
  EXPECT_NE(RunTool({"enlarge", (dir_.path() / "in.png").string(), "17", out().string()}).status, 0);
}

// The size of the output is known before it is made: one wider or taller than a PNG is
// written is refused at once, however large.
TEST_F(Icon, EnlargeRefusesAnOutputLargerThanAPngBeforeMakingIt) {
  struct Case {
    int width, height, factor;
    bool indexed;
    const char* refusal;  // after "IN.png: "; nullptr when it is written
  };
  const Case cases[] = {
      {512, 1, 16, true, nullptr},
      {1, 512, 16, false, nullptr},
      {513, 1, 16, true, "enlarged by 16 it would be 8208 x 16 pixels, more than the 8192 x 8192 of a PNG"},
      {1, 513, 16, false, "enlarged by 16 it would be 16 x 8208 pixels, more than the 8192 x 8192 of a PNG"},
      {4096, 4096, 16, true, "enlarged by 16 it would be 65536 x 65536 pixels, more than the 8192 x 8192 of a PNG"},
      {600, 10, 16, false, "enlarged by 16 it would be 9600 x 160 pixels, more than the 8192 x 8192 of a PNG"},
  };
  const std::filesystem::path in = dir_.path() / "in.png";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " by " + std::to_string(c.factor));
    std::filesystem::remove(out());
    PngImage image;
    image.width = c.width;
    image.height = c.height;
    image.indexed = c.indexed;
    image.pixels.assign(size_t(c.width) * size_t(c.height) * (c.indexed ? 1 : 3), 0);
    if (c.indexed) image.palette.assign(3, 0);
    ASSERT_TRUE(WritePng(in, image));
    ToolRun run = RunTool({"enlarge", in.string(), std::to_string(c.factor), out().string()});
    if (!c.refusal) {
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(Read(out()).width, c.width * c.factor);
      continue;
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, in.string() + ": " + c.refusal + "\n");
    EXPECT_FALSE(std::filesystem::exists(out()));
  }
}

}  // namespace
}  // namespace tileeng::datatool::testing
