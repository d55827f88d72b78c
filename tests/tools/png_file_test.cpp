// SPDX-License-Identifier: GPL-2.0-or-later
// PNG I/O: the indexed and RGB images the data tool writes come back unchanged, the other
// common PNG kinds read as indices or RGB with their alpha apart, and bad files give messages,
// not crashes.
#include "platform/png_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include "tool_fixture.h"

namespace tileeng::datatool::testing {
namespace {

TEST(PngFile, IndexedAndRgbImagesComeBackUnchanged) {
  TempDir dir;
  PngImage indexed;
  indexed.width = 3;
  indexed.height = 2;
  indexed.indexed = true;
  indexed.pixels = {0, 1, 255, 255, 1, 0};
  // The palette is flat, three bytes an entry. Red and green change with k, so an entry that is
  // moved or swapped shows up in the comparison.
  for (int k = 0; k < 256; ++k) indexed.palette.insert(indexed.palette.end(), {uint8_t(k), uint8_t(255 - k), 7});
  indexed.texts = {{"Stored address", "1234:00FF"}};
  PngImage clear = indexed;  // index 255 transparent
  // The pixels at places 2 and 3 both use index 255 and both get alpha 0. Equal indices must have
  // equal alpha, or the image cannot be written.
  clear.alpha = {255, 255, 0, 0, 255, 255};
  PngImage rgb;
  rgb.width = 2;
  rgb.height = 1;
  rgb.pixels = {1, 2, 3, 250, 251, 252};
  for (const PngImage& image : {indexed, clear, rgb}) {
    const auto file = dir.path() / "image.png";
    Status written = WritePng(file, image);
    ASSERT_TRUE(written) << written.error().message;
    auto back = ReadPng(file);
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(back->width, image.width);
    EXPECT_EQ(back->height, image.height);
    EXPECT_EQ(back->indexed, image.indexed);
    EXPECT_EQ(back->pixels, image.pixels);
    EXPECT_EQ(back->palette, image.palette);
    EXPECT_EQ(back->texts, image.texts);
    EXPECT_EQ(back->alpha, image.alpha);
  }
  // Alpha goes into the palette's tRNS chunk: one alpha a palette entry.
  PngImage mixed = clear;
  // Places 2 and 3 share index 255 but now ask for alpha 0 and 255, which one palette entry cannot
  // hold, so the encoder refuses.
  mixed.alpha = {255, 255, 0, 255, 255, 255};
  EXPECT_FALSE(EncodePng(mixed, "mixed.png"));
  // An RGB image has no palette entry to carry its alpha, and this one is refused too.
  rgb.alpha = {255, 0};
  EXPECT_FALSE(EncodePng(rgb, "rgba.png"));
}

TEST(PngFile, OtherKindsReadAsEightBitIndicesOrRgb) {
  const std::vector<png_color> palette = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {1, 2, 3}};
  struct Case {
    const char* kind;
    // Packed pixels are stored from the high bits down. At 4 bits 0x13 0x20 gives 1, 3, 2 and a
    // spare nibble. At 1 bit 0xA0 0x80 gives 1 0 1 0 0 0 0 0 and then 1, with seven spare bits.
    std::vector<uint8_t> file;
    bool indexed;
    std::vector<uint8_t> pixels;
    // A short tRNS list leaves the later entries opaque. With {255, 0, 128} the pixels 1, 3, 2 get
    // alpha 0, 255, 128, as entry 3 has no value of its own.
    std::vector<uint8_t> alpha = {};  // empty: every pixel opaque
  } cases[] = {
      {"4-bit indexed", RawPng(3, 1, PNG_COLOR_TYPE_PALETTE, 4, {{0x13, 0x20}}, palette), true, {1, 3, 2}},
      {"1-bit indexed",
       RawPng(9, 1, PNG_COLOR_TYPE_PALETTE, 1, {{0xA0, 0x80}}, {palette[0], palette[1]}),
       true,
       {1, 0, 1, 0, 0, 0, 0, 0, 1}},
      {"4-bit indexed with tRNS",
       RawPng(3, 1, PNG_COLOR_TYPE_PALETTE, 4, {{0x13, 0x20}}, palette, {255, 0, 128}),
       true,
       {1, 3, 2},
       {0, 255, 128}},
      {"RGBA keeps alpha apart",
       RawPng(2, 1, PNG_COLOR_TYPE_RGBA, 8, {{1, 2, 3, 0, 4, 5, 6, 255}}),
       false,
       {1, 2, 3, 4, 5, 6},
       {0, 255}},
      {"opaque RGBA", RawPng(2, 1, PNG_COLOR_TYPE_RGBA, 8, {{1, 2, 3, 255, 4, 5, 6, 255}}), false, {1, 2, 3, 4, 5, 6}},
      {"grey with alpha",
       RawPng(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {{9, 255, 200, 7}}),
       false,
       {9, 9, 9, 200, 200, 200},
       {255, 7}},
      {"grey", RawPng(2, 1, PNG_COLOR_TYPE_GRAY, 8, {{9, 200}}), false, {9, 9, 9, 200, 200, 200}},
      {"16-bit RGB",
       RawPng(1, 1, PNG_COLOR_TYPE_RGB, 16, {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}}),
       false,
       {0x12, 0x56, 0x9A}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto image = DecodePng(c.file, "test.png");
    ASSERT_TRUE(image) << image.error().message;
    EXPECT_EQ(image->indexed, c.indexed);
    EXPECT_EQ(image->pixels, c.pixels);
    EXPECT_EQ(image->alpha, c.alpha);
    if (c.indexed) {
      // Two entries are compared because the 1-bit case has only two colours, and all the indexed
      // cases share those.
      EXPECT_EQ(std::vector<uint8_t>(image->palette.begin(), image->palette.begin() + 6),
                (std::vector<uint8_t>{10, 20, 30, 40, 50, 60}));
    }
  }
}

TEST(PngFile, BadFilesGiveAMessageNamingTheFile) {
  TempDir dir;
  PngImage image;
  image.width = image.height = 16;
  image.pixels.assign(16 * 16 * 3, 128);
  auto good = EncodePng(image, "good.png");
  ASSERT_TRUE(good) << good.error().message;
  // Half the file still begins with the PNG signature, so the reason is "bad PNG" and not "not a
  // PNG file".
  std::vector<uint8_t> truncated(good->begin(), good->begin() + static_cast<long>(good->size() / 2));
  std::vector<uint8_t> corrupt = *good;
  // The signature takes 8 bytes and the header chunk 25, so starting at 40 leaves both whole and
  // the damage comes after them.
  for (size_t i = 40; i < corrupt.size(); i += 3) corrupt[i] ^= 0x5A;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "not a PNG file"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g', '!'}, "not a PNG file"},
      {"truncated", truncated, "bad PNG"},
      {"corrupt", corrupt, "bad PNG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(dir.path() / "bad.png", c.bytes);
    auto read = ReadPng(dir.path() / "bad.png");
    ASSERT_FALSE(read);
    const std::string& error = read.error().message;
    EXPECT_NE(error.find("bad.png: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // Damage anywhere, even in the header, gives a message and never a crash.
  for (size_t at = 8; at < good->size(); at += 5) {
    // Each round damages a new copy, so one byte at a time is wrong. Flipping a byte need not stop
    // the decoder, so a successful decode passes as well.
    std::vector<uint8_t> damaged = *good;
    damaged[at] ^= 0xFF;
    if (auto decoded = DecodePng(damaged, "damaged.png"); !decoded) {
      // Searching backwards from position 0 can match only at the start, so this asks that the
      // message begin with the given name.
      EXPECT_EQ(decoded.error().message.rfind("damaged.png: ", 0), 0u) << decoded.error().message;
    }
  }
  auto none = ReadPng(dir.path() / "none.png");
  ASSERT_FALSE(none);
  EXPECT_NE(none.error().message.find("none.png: No such file or directory"), std::string::npos)
      << none.error().message;

  PngImage outOfPalette;
  outOfPalette.width = outOfPalette.height = 1;
  outOfPalette.indexed = true;
  outOfPalette.pixels = {3};
  // Three bytes are one colour, so index 0 is the only valid one and pixel 3 must be refused
  // before a file appears.
  outOfPalette.palette = {0, 0, 0};
  Status written = WritePng(dir.path() / "out.png", outOfPalette);
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().message.find("past the palette"), std::string::npos) << written.error().message;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out.png"));
}

}  // namespace
}  // namespace tileeng::datatool::testing
