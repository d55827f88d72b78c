// The converters give back the very bytes they started from, and refuse what they cannot
// convert with a message and a non-zero status.
#include <gtest/gtest.h>

#include "platform/png_file.h"
#include "tool_fixture.h"
#include "tools/asset_files.h"
#include "tools/file_bytes.h"

namespace tileeng::datatool::testing {
namespace {

class Conversion : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int k = 0; k < 768; ++k) palette_[k] = static_cast<uint8_t>((k * 37) % 64);
    palette_[0] = 63;  // the top of the 6-bit range must survive the trip to 8 bits
    WriteBytes(Path("zk.pal"), MakePaletteFile(palette_, {0x2F00, 0x0010}));
  }
  std::filesystem::path Path(const std::string& name) const { return dir_.path() / name; }

  void ExpectRoundTrip(const std::string& there, const std::string& back, const std::string& middle,
                       const std::vector<uint8_t>& original, std::vector<std::string> extra = {}) {
    WriteBytes(Path("original"), original);
    std::vector<std::string> first = {there, Path("original").string(), Path(middle).string()};
    first.insert(first.end(), extra.begin(), extra.end());
    ToolRun run = RunTool(first);
    ASSERT_EQ(run.status, 0) << run.err;
    run = RunTool({back, Path(middle).string(), Path("again").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadAll(Path("again")), original);
  }

  TempDir dir_;
  DacPalette palette_{};
};

TEST_F(Conversion, ImageFileThroughPngGivesTheSameBytes) {
  TilePixels pixels{};
  for (int i = 0; i < kTilePixels; ++i) pixels[i] = static_cast<uint8_t>(i * 7 + 3);  // every index 0 to 255 used
  ExpectRoundTrip("mdt2png", "png2mdt", "image.png", MakeImageFile(pixels, {0x1A2B, 0x0C0D}),
                  {"--palette", Path("zk.pal").string()});
  // The PNG shows the colours of the palette it was given.
  auto png = ReadPng(Path("image.png"));
  ASSERT_TRUE(png) << png.error().message;
  ASSERT_EQ(png->palette.size(), 768u);
  EXPECT_EQ(png->palette[0], 255);  // 63 -> 255
  EXPECT_EQ(png->palette[1], (palette_[1] << 2) | (palette_[1] >> 4));
}

TEST_F(Conversion, ImagePaletteMayComeFromThePaletteSource) {
  WriteText(Path("palette.txt"), PaletteSourceText());
  TilePixels pixels{};
  pixels[5] = 200;
  WriteBytes(Path("tile.mdt"), MakeImageFile(pixels));
  ToolRun run = RunTool({"mdt2png", Path("tile.mdt").string(), Path("tile.png").string(), "--palette",
                         Path("palette.txt").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  auto png = ReadPng(Path("tile.png"));
  ASSERT_TRUE(png) << png.error().message;
  EXPECT_EQ(png->pixels[5], 200);
  EXPECT_EQ(png->palette[3 * 200 + 2], (FixtureBlue(200) << 2) | (FixtureBlue(200) >> 4));
}

TEST_F(Conversion, PictureThroughPngGivesTheSameBytes) {
  std::array<uint8_t, kPicturePixels> pixels{};
  for (int i = 0; i < kPicturePixels; ++i) pixels[i] = static_cast<uint8_t>((i / 320 + i % 320) % 256);
  ExpectRoundTrip("nif2png", "png2nif", "picture.png", MakePictureFile(pixels, palette_));
}

TEST_F(Conversion, PaletteThroughGimpPaletteGivesTheSameBytes) {
  ExpectRoundTrip("pal2gpl", "gpl2pal", "zk.gpl", ReadAll(Path("zk.pal")));
  std::string gpl = ReadTextFile(Path("zk.gpl"));
  EXPECT_EQ(gpl.rfind("GIMP Palette\n", 0), 0u);
  EXPECT_NE(gpl.find("255 "), std::string::npos);
}

TEST_F(Conversion, BadInputsGiveAMessageAndAFailureStatus) {
  WriteText(Path("text.png"), "not a png at all");
  PngImage rgb;
  rgb.width = rgb.height = 16;
  rgb.pixels.assign(16 * 16 * 3, 1);
  ASSERT_TRUE(WritePng(Path("rgb.png"), rgb));
  PngImage big;
  big.width = 32;
  big.height = 16;
  big.indexed = true;
  big.pixels.assign(32 * 16, 0);
  big.palette.assign(3, 0);
  ASSERT_TRUE(WritePng(Path("big.png"), big));
  WriteBytes(Path("short.mdt"), {0xFD, 0, 0, 0, 0, 4, 1, 128, 0});
  WriteText(Path("few.gpl"), "GIMP Palette\n0 0 0\n");
  WriteBytes(Path("hot.pal"), MakePaletteFile([] {
               DacPalette p{};
               p[10] = 64;
               return p;
             }()));

  const std::string none = Path("none").string();
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {{"png2mdt", none, Path("o").string()}, none + ": No such file or directory"},
      {{"png2mdt", Path("text.png").string(), Path("o").string()}, "text.png: not a PNG file"},
      {{"png2mdt", Path("rgb.png").string(), Path("o").string()}, "rgb.png: not an indexed"},
      {{"png2mdt", Path("big.png").string(), Path("o").string()}, "big.png: the image is 32 x 16, it must be 16 x 16"},
      {{"png2nif", Path("big.png").string(), Path("o").string()}, "it must be 320 x 200"},
      {{"mdt2png", Path("short.mdt").string(), Path("o").string(), "--palette", Path("zk.pal").string()},
       "short.mdt: file ends inside its body"},
      {{"mdt2png", none, Path("o").string(), "--palette", Path("zk.pal").string()}, "No such file or directory"},
      {{"nif2png", Path("zk.pal").string(), Path("o").string()}, "zk.pal: stored at 2F00:0010"},
      {{"pal2gpl", Path("hot.pal").string(), Path("o").string()}, "hot.pal: colour 3 has the value 64"},
      {{"gpl2pal", Path("few.gpl").string(), Path("o").string()}, "few.gpl: 1 colours"},
      {{"gpl2pal", Path("text.png").string(), Path("o").string()}, "text.png:1: not a GIMP palette"},
      {{"render", none, Path("o").string()}, "No such file or directory"},
      {{"build", none, Path("o").string()}, none + ": no such directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    ToolRun run = RunTool(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(Path("o")));
  }
  EXPECT_NE(RunTool({"png2mdt", Path("rgb.png").string()}).status, 0);  // an argument missing
  EXPECT_NE(RunTool({"no-such-command"}).status, 0);
}

}  // namespace
}  // namespace tileeng::datatool::testing

namespace tileeng::datatool::testing {
namespace {

// Outputs replace their target only when complete, through a file of their own: a link planted
// beside the target is never written through, and a target that is no regular file is refused.
TEST_F(Conversion, OutputsNeverWriteThroughLinksOrIntoWhatIsNoFile) {
  WriteText(Path("victim"), "keep");
  std::filesystem::create_symlink(Path("victim"), Path("out.gpl.new"));
  ToolRun run = RunTool({"pal2gpl", Path("zk.pal").string(), Path("out.gpl").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadTextFile(Path("victim")), "keep");
  EXPECT_EQ(ReadTextFile(Path("out.gpl")).rfind("GIMP Palette\n", 0), 0u);

  std::filesystem::create_symlink("/dev/null", Path("device.gpl"));
  std::filesystem::create_directories(Path("folder.gpl"));
  for (const char* target : {"device.gpl", "folder.gpl"}) {
    SCOPED_TRACE(target);
    run = RunTool({"pal2gpl", Path("zk.pal").string(), Path(target).string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, Path(target).string() + ": not a regular file\n");
  }
  EXPECT_EQ(std::filesystem::read_symlink(Path("device.gpl")), "/dev/null");
  EXPECT_TRUE(std::filesystem::is_empty(Path("folder.gpl")));
}

}  // namespace
}  // namespace tileeng::datatool::testing
