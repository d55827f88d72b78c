// SPDX-License-Identifier: GPL-2.0-or-later
// The converters give back the very bytes they started from, and refuse what they cannot
// convert with a message and a non-zero status.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/png_file.h"
#include "tool_fixture.h"
#include "tools/asset_files.h"
#include "tools/colour_scale.h"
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
    std::vector<std::string> second = {back, Path(middle).string(), Path("again").string()};
    second.insert(second.end(), extra.begin(), extra.end());
    run = RunTool(second);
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
  ToolRun run = RunTool(
      {"mdt2png", Path("tile.mdt").string(), Path("tile.png").string(), "--palette", Path("palette.txt").string()});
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
  rgb.width = 320;
  rgb.height = 200;
  rgb.pixels.assign(320 * 200 * 3, 1);
  ASSERT_TRUE(WritePng(Path("screen.png"), rgb));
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
      {{"png2mdt", none, Path("o").string(), "--palette", Path("zk.pal").string()},
       none + ": No such file or directory"},
      {{"png2mdt", Path("text.png").string(), Path("o").string(), "--palette", Path("zk.pal").string()},
       "text.png: not a PNG file"},
      {{"png2mdt", Path("rgb.png").string(), Path("o").string(), "--palette", Path("zk.pal").string()},
       "rgb.png: the pixel at x 0, y 0 has the colour 1 1 1, which the palette does not have"},
      {{"png2nif", Path("screen.png").string(), Path("o").string()},
       "screen.png: a grey or RGB PNG has no palette to give the picture: save it as an indexed (palette) PNG, or "
       "match its colours to a palette with png2nif --palette"},
      {{"png2mdt", Path("big.png").string(), Path("o").string(), "--palette", Path("zk.pal").string()},
       "big.png: the image is 32 x 16, it must be 16 x 16"},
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
}

TEST_F(Conversion, ExitStatusesAreTheDocumentedOnes) {
  const std::string zk = Path("zk.pal").string();
  struct Case {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"--help"}, 0},
      {{"pal2gpl", zk, Path("zk.gpl").string()}, 0},
      {{"pal2gpl", Path("none").string(), Path("o").string()}, 1},
      {{"no-such-command"}, 2},
      {{}, 2},
      {{"pal2gpl", zk}, 2},                                                       // an argument missing
      {{"pal2gpl", zk, Path("o").string(), "extra"}, 2},                          // one too many
      {{"png2mdt", Path("a.png").string(), Path("o").string()}, 2},               // no --palette
      {{"png2nif", Path("a.png").string(), Path("o").string(), "--nearest"}, 2},  // nothing to be near to
      {{"pal2gpl", zk, Path("o").string(), "--bogus"}, 2},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& arg : c.args) line += arg + " ";
    SCOPED_TRACE(line);
    EXPECT_EQ(RunTool(c.args).status, c.status);
  }
}

// An indexed PNG as a drawing program writes it back: the palette's colours in another order,
// or only those it uses.
class ColourMatching : public Conversion {
 protected:
  void SetUp() override {
    Conversion::SetUp();
    for (int k = 0; k < 256; ++k) {  // 256 different colours
      palette_[3 * k] = static_cast<uint8_t>(k % 64);
      palette_[3 * k + 1] = static_cast<uint8_t>(k / 64 * 16);
      palette_[3 * k + 2] = 5;
    }
    WriteBytes(Path("zk.pal"), MakePaletteFile(palette_));
  }
  // An indexed PNG of `colours` (game indices), whose palette holds them in the reverse order of
  // first use, as reordering programs do.
  void WriteReordered(const std::string& name, int width, int height, const std::vector<uint8_t>& colours,
                      std::vector<uint8_t> extraColour = {}) {
    PngImage png;
    png.width = width;
    png.height = height;
    png.indexed = true;
    std::vector<int> order;
    for (uint8_t c : colours)
      if (std::find(order.begin(), order.end(), c) == order.end()) order.push_back(c);
    std::reverse(order.begin(), order.end());
    for (int c : order)
      for (int i = 0; i < 3; ++i) png.palette.push_back(DacTo8Bit(palette_[3 * c + i]));
    for (uint8_t c : colours)
      png.pixels.push_back(static_cast<uint8_t>(std::find(order.begin(), order.end(), c) - order.begin()));
    if (!extraColour.empty()) {
      png.palette.insert(png.palette.end(), extraColour.begin(), extraColour.end());
      png.pixels.back() = static_cast<uint8_t>(png.palette.size() / 3 - 1);
    }
    ASSERT_TRUE(WritePng(Path(name), png));
  }
  std::vector<uint8_t> Tile() const {
    std::vector<uint8_t> colours(256);
    for (int i = 0; i < 256; ++i) colours[i] = static_cast<uint8_t>((i * 7 + 3) % 256);
    return colours;
  }
};

TEST_F(ColourMatching, ColoursAreMatchedByValueNotByIndex) {
  WriteReordered("tile.png", 16, 16, Tile());
  ToolRun run = RunTool(
      {"png2mdt", Path("tile.png").string(), Path("tile.mdt").string(), "--palette", Path("zk.pal").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  TilePixels expected{};
  const std::vector<uint8_t> tile = Tile();
  std::copy(tile.begin(), tile.end(), expected.begin());
  EXPECT_EQ(ReadAll(Path("tile.mdt")), MakeImageFile(expected));

  std::vector<uint8_t> picture(kPicturePixels);
  for (int i = 0; i < kPicturePixels; ++i) picture[i] = static_cast<uint8_t>(i % 251);
  WriteReordered("picture.png", 320, 200, picture);
  run = RunTool(
      {"png2nif", Path("picture.png").string(), Path("picture.nif").string(), "--palette", Path("zk.pal").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  std::array<uint8_t, kPicturePixels> pixels{};
  std::copy(picture.begin(), picture.end(), pixels.begin());
  EXPECT_EQ(ReadAll(Path("picture.nif")), MakePictureFile(pixels, palette_));
}

TEST_F(ColourMatching, AColourThePaletteLacksIsRefusedOrTakenNearestOnRequest) {
  // The last pixel (x 15, y 15) becomes the colour (61, 130, 30), which the palette lacks.
  std::vector<uint8_t> tile(256);
  for (int i = 0; i < 256; ++i) tile[i] = static_cast<uint8_t>(i % 100);
  WriteReordered("odd.png", 16, 16, tile, {61, 130, 30});
  ToolRun run = RunTool(
      {"png2mdt", Path("odd.png").string(), Path("o.mdt").string(), "--palette", Path("zk.pal").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, Path("odd.png").string() +
                         ": the pixel at x 15, y 15 has the colour 61 130 30, which the palette does not have "
                         "(--nearest takes the nearest colour)\n");
  EXPECT_FALSE(std::filesystem::exists(Path("o.mdt")));

  run = RunTool(
      {"png2mdt", Path("odd.png").string(), Path("o.mdt").string(), "--palette", Path("zk.pal").string(), "--nearest"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<uint8_t> image = ReadAll(Path("o.mdt"));
  int best = 0, bestDistance = 1 << 30;
  for (int k = 0; k < 256; ++k) {
    const int d[3] = {DacTo8Bit(palette_[3 * k]) - 61, DacTo8Bit(palette_[3 * k + 1]) - 130,
                      DacTo8Bit(palette_[3 * k + 2]) - 30};
    const int distance = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    if (distance < bestDistance) best = k, bestDistance = distance;
  }
  EXPECT_EQ(image.back(), best);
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
