// SPDX-License-Identifier: GPL-2.0-or-later
// PNGs as drawing programs save them: grey, RGB and RGBA tiles convert as indexed ones do,
// the text pixel art goes to a PNG and back byte for byte, and the build takes a PNG in place
// of a text image.
#include <gtest/gtest.h>

#include "platform/png_file.h"
#include "tool_fixture.h"
#include "tools/asset_files.h"
#include "tools/colour_scale.h"
#include "tools/palette_source.h"

namespace tileeng::datatool::testing {
namespace {

namespace fs = std::filesystem;

// The fixture palette (every colour different) as 8-bit colours.
png_color FixtureColour(int k) {
  return {DacTo8Bit(FixtureRed(k)), DacTo8Bit(FixtureGreen(k)), DacTo8Bit(FixtureBlue(k))};
}

// Row `y` of a 16 x 16 tile whose pixel i shows colour `colourOf(i)`, as PNG stores it.
template <typename Pixel>
std::vector<std::vector<uint8_t>> Rows(Pixel pixel) {
  // The rows start empty and the callback appends the bytes of its own pixel, so one helper serves
  // formats of 1, 3, 4 or 6 bytes a pixel. The calls must run left to right, since the append
  // order is the pixel order.
  std::vector<std::vector<uint8_t>> rows(16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) pixel(rows[y], y * 16 + x);
  return rows;
}

// GoogleTest makes a new fixture object for each test, so each test works in its own directory
// with a newly written palette.txt.
class PixelArt : public ::testing::Test {
 protected:
  void SetUp() override { WriteText(Path("palette.txt"), PaletteSourceText()); }
  fs::path Path(const std::string& name) const { return dir_.path() / name; }
  // Passes the fixture palette with each command and returns the run unchecked, because some tests
  // expect a failure. A test that needs another palette calls RunTool itself.
  ToolRun Convert(const char* command, const std::string& in, const std::string& out) const {
    return RunTool({command, Path(in).string(), Path(out).string(), "--palette", Path("palette.txt").string()});
  }
  TempDir dir_;
};

// An RGB pixel can be turned back into one certain index only because no two fixture colours are
// equal. 7 shares no factor with 256, so the index formula reaches all 256 entries in the 256
// pixels.
TEST_F(PixelArt, GreyRgbAndRgbaTilesGiveTheSameImageFileAsTheIndexedOne) {
  // Every palette index once: pixel i shows colour (i * 7 + 3) % 256.
  auto index = [](int i) { return static_cast<uint8_t>((i * 7 + 3) % 256); };
  // The PNG palette lists the colours in the game's own order, so the indices in the indexed PNG
  // are the ones expected in the image file.
  std::vector<png_color> palette;
  for (int k = 0; k < 256; ++k) palette.push_back(FixtureColour(k));
  struct Case {
    const char* kind;
    std::vector<uint8_t> png;
  };
  const Case cases[] = {
      {"indexed",
       RawPng(16, 16, PNG_COLOR_TYPE_PALETTE, 8, Rows([&](auto& row, int i) { row.push_back(index(i)); }), palette)},
      {"RGB", RawPng(16, 16, PNG_COLOR_TYPE_RGB, 8, Rows([&](auto& row, int i) {
                       const png_color c = FixtureColour(index(i));
                       row.insert(row.end(), {c.red, c.green, c.blue});
                     }))},
      {"RGBA", RawPng(16, 16, PNG_COLOR_TYPE_RGBA, 8, Rows([&](auto& row, int i) {
                        const png_color c = FixtureColour(index(i));
                        row.insert(row.end(), {c.red, c.green, c.blue, 255});
                      }))},
      {"16-bit RGB", RawPng(16, 16, PNG_COLOR_TYPE_RGB, 16, Rows([&](auto& row, int i) {
                              const png_color c = FixtureColour(index(i));
                              // A 16-bit sample is stored high byte first. Writing each colour
                              // byte twice makes the high byte the 8-bit colour, which is the byte
                              // the PNG reader keeps.
                              row.insert(row.end(), {c.red, c.red, c.green, c.green, c.blue, c.blue});
                            }))},
  };
  TilePixels pixels{};
  for (int i = 0; i < kTilePixels; ++i) pixels[i] = index(i);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    WriteBytes(Path("tile.png"), c.png);
    ToolRun run = Convert("png2mdt", "tile.png", "tile.mdt");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadAll(Path("tile.mdt")), MakeImageFile(pixels));
  }

  // A grey PNG against a palette that has greys: index 4k is grey k, the first of that grey.
  std::string greys;
  // Each line is an index and three equal channel values from 0 to 63. Four indices in a row share
  // a grey: 24, 25, 26 and 27 are all 6 6 6.
  for (int k = 0; k < 256; ++k)
    greys += std::to_string(k) + " " + std::to_string(k / 4) + " " + std::to_string(k / 4) + " " +
             std::to_string(k / 4) + "\n";
  WriteText(Path("greys.txt"), greys);
  WriteBytes(Path("grey.png"), RawPng(16, 16, PNG_COLOR_TYPE_GRAY, 8, Rows([](auto& row, int i) {
                                        row.push_back(DacTo8Bit(static_cast<uint8_t>(i % 64)));
                                      })));
  ToolRun run = RunTool(
      {"png2mdt", Path("grey.png").string(), Path("grey.mdt").string(), "--palette", Path("greys.txt").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  // Of several equal colours the lowest index is expected. Pixel 70 has grey 70 % 64 = 6, so it
  // becomes index 24 and not 25, 26 or 27.
  for (int i = 0; i < kTilePixels; ++i) pixels[i] = static_cast<uint8_t>(4 * (i % 64));
  EXPECT_EQ(ReadAll(Path("grey.mdt")), MakeImageFile(pixels));

  // A tile with a pixel that is not opaque has no image file.
  WriteBytes(Path("clear.png"), RawPng(16, 16, PNG_COLOR_TYPE_RGBA, 8, Rows([&](auto& row, int i) {
                                         const png_color c = FixtureColour(index(i));
                                         // Pixel 17 is x 17 % 16 = 1, y 17 / 16 = 1, the place the
                                         // message must name. All other pixels are opaque, so this
                                         // one alone causes the refusal.
                                         row.insert(row.end(), {c.red, c.green, c.blue, uint8_t(i == 17 ? 128 : 255)});
                                       })));
  run = Convert("png2mdt", "clear.png", "clear.mdt");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, Path("clear.png").string() +
                         ": the pixel at x 1, y 1 is not opaque (alpha 128): an image file has no "
                         "transparency\n");
  EXPECT_FALSE(fs::exists(Path("clear.mdt")));
}

// A source with comments, CR LF line ends, two characters of one colour and a clear background.
std::string HeroSource() {
  // Rows 0 to 3 are clear and rows 4 to 15 are alike. 'a' and 'A' both stand for colour 64, so the
  // pixels alone cannot tell which character was used; nor do they hold the comments or the CR LF
  // line ends.
  std::string text =
      "# a hero\r\nlegend: . clear\r\nlegend: o 16\r\n# two of one colour\r\nlegend: a 64\r\n"
      "legend: A 64\r\n";
  for (int y = 0; y < 16; ++y) text += y < 4 ? "................\r\n" : "....ooaAAaoo....\r\n";
  return text;
}

TEST_F(PixelArt, TextAndPngTurnIntoEachOtherByteForByte) {
  WriteText(Path("guy.txt"), HeroSource());
  ASSERT_EQ(Convert("txt2png", "guy.txt", "guy.png").status, 0);
  ToolRun run = Convert("png2txt", "guy.png", "back.txt");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadAll(Path("back.txt")), ReadAll(Path("guy.txt")));
  // The second conversion starts from the text that came back, so the round trip is checked from
  // both ends.
  ASSERT_EQ(Convert("txt2png", "back.txt", "again.png").status, 0);
  EXPECT_EQ(ReadAll(Path("again.png")), ReadAll(Path("guy.png")));

  // The PNG: indexed in the game's colours, clear pixels transparent.
  const PngImage png = *ReadPng(Path("guy.png"));
  ASSERT_TRUE(png.indexed);
  EXPECT_EQ(PixelAt(png, 4, 5), 16);
  // Alpha has one entry a pixel, 16 * 16 = 256; the vector would be empty if the whole image were
  // opaque. Pixel 0 lies in a clear row, and 5 * 16 + 4 is the first 'o' of row 5.
  ASSERT_EQ(png.alpha.size(), 256u);
  EXPECT_EQ(png.alpha[0], 0);
  EXPECT_EQ(png.alpha[5 * 16 + 4], 255);
}

TEST_F(PixelArt, AnEditedPngRedrawsOnlyTheRowsThatChanged) {
  WriteText(Path("guy.txt"), HeroSource());
  ASSERT_EQ(Convert("txt2png", "guy.txt", "guy.png").status, 0);
  // The image read here brings its stored texts along, and WritePng writes them again below. So
  // the edited PNG differs from the first one in its pixels and alpha only.
  PngImage png = *ReadPng(Path("guy.png"));
  png.pixels[6 * 16 + 6] = 200;            // a colour the legend lacks
  png.pixels[7 * 16 + 7] = 16;             // 'A' becomes the outline 'o'
  // Index and alpha must change together. An indexed PNG stores one alpha for each palette entry,
  // and colour 16 stays opaque elsewhere, so a clear pixel left at 16 would make WritePng refuse
  // the image.
  png.pixels[8 * 16 + 4] = png.pixels[0];  // 'o' becomes clear
  png.alpha[8 * 16 + 4] = 0;
  ASSERT_TRUE(WritePng(Path("edited.png"), png));
  ToolRun run = Convert("png2txt", "edited.png", "edited.txt");
  ASSERT_EQ(run.status, 0) << run.err;
  // Comments, line ends and old legend lines stay, and the new colour gets the next free letter,
  // 'b', after them. In the changed rows only the edited pixels get another character: the 'A's
  // left in rows 6, 7 and 8 do not turn into 'a', though both are colour 64.
  std::string wanted =
      "# a hero\r\nlegend: . clear\r\nlegend: o 16\r\n# two of one colour\r\nlegend: a 64\r\n"
      "legend: A 64\r\nlegend: b 200\r\n";
  for (int y = 0; y < 16; ++y)
    wanted += y < 4    ? "................\r\n"
              : y == 6 ? "....oobAAaoo....\r\n"
              : y == 7 ? "....ooaoAaoo....\r\n"
              : y == 8 ? ".....oaAAaoo....\r\n"
                       : "....ooaAAaoo....\r\n";
  EXPECT_EQ(ReadAll(Path("edited.txt")), std::vector<uint8_t>(wanted.begin(), wanted.end()));
}

TEST_F(PixelArt, APngWithoutItsTextGetsALegendOfItsOwn) {
  // Every colour of the image once, from a PNG that never was text.
  std::vector<png_color> palette;
  for (int k = 0; k < 256; ++k) palette.push_back(FixtureColour(k));
  // Ninety colours are more than the 52 upper and lower case letters, so a legend with one
  // character a colour has to go beyond letters. Pixels 0 to 89 already show each colour once.
  auto index = [](int i) { return static_cast<uint8_t>(i % 90); };
  WriteBytes(Path("tile.png"), RawPng(16, 16, PNG_COLOR_TYPE_PALETTE, 8,
                                      Rows([&](auto& row, int i) { row.push_back(index(i)); }), palette));
  ToolRun run = Convert("png2txt", "tile.png", "tile.txt");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string text = tileeng::testing::ReadFileText(Path("tile.txt"));
  // Each of the first two legend lines is 12 characters with its line feed, hence 24. Colours are
  // named in index order from 'a', and the lines end in a plain line feed.
  EXPECT_EQ(text.substr(0, 24), "legend: a 0\nlegend: b 1\n");
  ASSERT_EQ(Convert("txt2png", "tile.txt", "back.png").status, 0);
  // Going on to an image file shows that the generated legend still gives the original indices,
  // whatever characters it chose.
  ASSERT_EQ(Convert("png2mdt", "back.png", "tile.mdt").status, 0);
  TilePixels pixels{};
  for (int i = 0; i < kTilePixels; ++i) pixels[i] = index(i);
  EXPECT_EQ(ReadAll(Path("tile.mdt")), MakeImageFile(pixels));
}

TEST_F(PixelArt, BuildTakesAPngInPlaceOfTheTextImage) {
  WriteSources(Path("src"));
  // grass1 as an RGB PNG of colour 42, hero picture guyd1 as RGBA: a 2 x 2 block of colour 9.
  WriteBytes(Path("src/images/grass1.png"), RawPng(16, 16, PNG_COLOR_TYPE_RGB, 8, Rows([](auto& row, int) {
                                                     const png_color c = FixtureColour(42);
                                                     row.insert(row.end(), {c.red, c.green, c.blue});
                                                   })));
  // True for x and y of 7 and 8, that is pixels 119, 120, 135 and 136. The PNG and both expected
  // images use this one function, so they agree on the shape.
  auto block = [](int i) { return i / 16 >= 7 && i / 16 < 9 && i % 16 >= 7 && i % 16 < 9; };
  WriteBytes(Path("src/images/guyd1.png"),
             RawPng(16, 16, PNG_COLOR_TYPE_RGBA, 8, Rows([&](auto& row, int i) {
                      const png_color c = FixtureColour(block(i) ? 9 : 0);
                      row.insert(row.end(), {c.red, c.green, c.blue, uint8_t(block(i) ? 255 : 0)});
                    })));
  ToolRun run = RunTool({"build", Path("src").string(), Path("game").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  // The notice goes to the normal output and the build still succeeds, with the PNG winning over
  // the text file of the same name.
  EXPECT_NE(run.out.find(Path("src/images/grass1.png").string() + ": used in place of " +
                         Path("src/images/grass1.txt").string()),
            std::string::npos);
  TilePixels grass{}, hero{}, mask{};
  grass.fill(42);
  // One RGBA picture gives two image files: the sprite, with 0 where it is clear, and the mask,
  // with 255 where it is clear and 0 where it is drawn.
  for (int i = 0; i < kTilePixels; ++i) {
    hero[i] = block(i) ? 9 : 0;
    mask[i] = block(i) ? 0 : 255;
  }
  EXPECT_EQ(ReadAll(Path("game/Images/grass1.mdt")), MakeImageFile(grass));
  EXPECT_EQ(ReadAll(Path("game/Images/guyd1.mdt")), MakeImageFile(hero));
  EXPECT_EQ(ReadAll(Path("game/Images/guyd1m.mdt")), MakeImageFile(mask));

  // Clear pixels only in hero pictures, colours only the palette's.
  const std::vector<uint8_t> built = ReadAll(Path("game/Images/grass1.mdt"));
  // The hero picture has clear pixels, so under a landscape name it breaks the rule. The good
  // output was read just before, because the end of the test compares it with what the failed
  // build leaves.
  fs::copy_file(Path("src/images/guyd1.png"), Path("src/images/grass1.png"), fs::copy_options::overwrite_existing);
  WriteBytes(Path("src/images/tree1.png"), RawPng(16, 16, PNG_COLOR_TYPE_RGB, 8, Rows([](auto& row, int i) {
                                                    row.insert(row.end(), {uint8_t(i == 0 ? 1 : 0), 0, 255});
                                                  })));
  run = RunTool({"build", Path("src").string(), Path("game").string()});
  EXPECT_EQ(run.status, 1);
  // Both faults have to appear after one run, so the build may not stop at the first bad picture.
  // The search accepts them in either order.
  for (const std::string& message :
       {Path("src/images/tree1.png").string() +
            ": the pixel at x 0, y 0 has the colour 1 0 255, which the palette does not have\n",
        Path("src/images/grass1.png").string() +
            ": the pixel at x 0, y 0 is not opaque (alpha 0): only hero pictures have clear pixels\n"})
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
  EXPECT_EQ(ReadAll(Path("game/Images/grass1.mdt")), built);
}

}  // namespace
}  // namespace tileeng::datatool::testing
