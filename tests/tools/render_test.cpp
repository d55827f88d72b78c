// SPDX-License-Identifier: GPL-2.0-or-later
// The world picture: each cell's tile as the view draws it, nothing for a code without an
// image, and the hero over the start cell one pixel row up, through zk.pal's colours.
#include <gtest/gtest.h>

#include "platform/png_file.h"
#include "tool_fixture.h"

namespace tileeng::datatool::testing {
namespace {

using tileeng::testing::MapText;

class Render : public BuiltGameTest {
 protected:
  PngImage RenderToPng(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"render", game().string(), (dir_.path() / "world.png").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    ToolRun run = RunTool(args);
    EXPECT_EQ(run.status, 0) << run.err;
    auto png = ReadPng(dir_.path() / "world.png");
    EXPECT_TRUE(png) << png.error().message;
    return png ? *png : PngImage{};
  }
};

TEST_F(Render, DrawsTheFilledAreaWithTheHeroOnTheStartCell) {
  PngImage png = RenderToPng();
  ASSERT_EQ(png.width, 40 * 16);
  ASSERT_EQ(png.height, 40 * 16);
  EXPECT_TRUE(png.indexed);
  EXPECT_EQ(png.palette.at(3 * 200 + 2), (FixtureBlue(200) << 2) | (FixtureBlue(200) >> 4));
  // Cell (c, r) starts at pixel (16 (c - 1), 16 (r - 1)).
  EXPECT_EQ(PixelAt(png, 0, 0), kCornerColour);
  EXPECT_EQ(PixelAt(png, 1, 0), SlotColour(SlotOf("water1.mdt")));
  EXPECT_EQ(PixelAt(png, 33, 32), SlotColour(SlotOf("tree1.mdt")));
  EXPECT_EQ(PixelAt(png, 17, 16), SlotColour(SlotOf("landlc1.mdt")));
  EXPECT_EQ(PixelAt(png, 49, 48), SlotColour(SlotOf("grass1.mdt")));
  // The hero, facing left in walk frame 1: its block covers x, y 6 to 9 of the sprite, whose
  // top is one row above the cell (37, 36).
  const int left = 36 * 16;
  const int top = 35 * 16 - 1;
  EXPECT_EQ(PixelAt(png, left + 6, top + 6), SlotColour(SlotOf("guyl1.mdt")));
  EXPECT_EQ(PixelAt(png, left + 9, top + 9), SlotColour(SlotOf("guyl1.mdt")));
  EXPECT_EQ(PixelAt(png, left + 9, top + 10), SlotColour(SlotOf("grass1.mdt")));
  EXPECT_EQ(PixelAt(png, left + 5, top + 6), SlotColour(SlotOf("grass1.mdt")));
}

TEST_F(Render, ACodeWithoutAnImageKeepsColourZero) {
  auto rows = std::vector<std::vector<int>>(40, std::vector<int>(40, 1));
  rows[1][1] = 21;
  rows[1][2] = -4;
  WriteText(game() / "maps" / "main1.map", MapText(rows));
  PngImage png = RenderToPng();
  for (int y = 16; y < 32; ++y)
    for (int x = 16; x < 32; ++x) ASSERT_EQ(PixelAt(png, x, y), 0) << x << ", " << y;
  EXPECT_EQ(PixelAt(png, 33, 16), SlotColour(SlotOf("Castleb2.mdt")));
}

TEST_F(Render, TheWholeGridShowsTheWaterAroundTheMap) {
  PngImage png = RenderToPng({"--whole-grid"});
  ASSERT_EQ(png.width, 112 * 16);
  ASSERT_EQ(png.height, 112 * 16);
  EXPECT_EQ(PixelAt(png, 1, 0), SlotColour(SlotOf("water1.mdt")));                    // cell (-11, -11)
  EXPECT_EQ(PixelAt(png, 15 * 16 + 1, 15 * 16), SlotColour(SlotOf("grass1.mdt")));    // cell (4, 4)
  EXPECT_EQ(PixelAt(png, 111 * 16 + 1, 111 * 16), SlotColour(SlotOf("water1.mdt")));  // cell (100, 100)
}

TEST_F(Render, ABrokenGameDirectoryIsRefusedWithItsFault) {
  std::filesystem::remove(game() / "Images" / "tree1.mdt");
  ToolRun run = RunTool({"render", game().string(), (dir_.path() / "world.png").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Images/tree1.mdt: No such file or directory"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "world.png"));
}

}  // namespace
}  // namespace tileeng::datatool::testing
