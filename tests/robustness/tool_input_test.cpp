// SPDX-License-Identifier: GPL-2.0-or-later
// Broken files given to the data tool's importers: each is refused with a message that names
// the file (and the line, in a text), status 1 and no output file.
#include <gtest/gtest.h>
#include <zlib.h>

#include "platform/png_file.h"
#include "program_run.h"
#include "tools/asset_files.h"
#include "tools/tool_fixture.h"

namespace tileeng::datatool::testing {
namespace {

namespace fs = std::filesystem;

// A valid PNG of one black palette colour with all its pixels at index 0, made in memory as the
// base that the broken ones are cut or altered from. The result of EncodePng is used unchecked, so
// the size must be one it can encode.
std::vector<uint8_t> IndexedPngBytes(int width, int height) {
  PngImage image;
  image.width = width;
  image.height = height;
  image.indexed = true;
  image.pixels.assign(size_t(width) * size_t(height), 0);
  image.palette.assign(3, 0);
  return *EncodePng(image, "png");
}

// A PNG whose header announces width x height, with its checksum made right.
std::vector<uint8_t> PngAnnouncing(uint32_t width, uint32_t height) {
  // In a PNG the header chunk's type starts at byte 12, after the 8-byte signature and the 4-byte
  // length; width follows at 16, height at 20 and the checksum at 29.
  std::vector<uint8_t> bytes = IndexedPngBytes(16, 16);
  for (int i = 0; i < 4; ++i) {
    // PNG numbers have their high byte first: 100,000 is 0x000186A0 and is written as 00 01 86 A0.
    bytes[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
    bytes[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
  }
  // The checksum covers the 4 type bytes and the 13 data bytes, 17 from byte 12, but not the
  // length. With it right, a mismatch here cannot be the reason for the refusal.
  const uLong crc = crc32(0, bytes.data() + 12, 17);
  for (int i = 0; i < 4; ++i) bytes[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  return bytes;
}

std::string PaletteLines(int colours, const std::string& last = "") {
  std::string text;
  for (int k = 0; k < colours; ++k) text += std::to_string(k) + " 1 2 3\n";
  return text + last;
}

std::string GimpLines(int colours, const std::string& last = "") {
  std::string text = "GIMP Palette\nName: x\n";
  for (int k = 0; k < colours; ++k) text += "10 20 30\tIndex\n";
  return text + last;
}

// `message` need only be the start of what follows the path, so ": bad PNG: " leaves the exact
// reason open.
struct ToolCase {
  const char* what;
  const char* command;  // png2mdt, png2nif, gpl2pal or palette (mdt2png --palette)
  std::vector<uint8_t> input;
  std::string message;  // after "PATH"
};

// Copies by the string's length, so a NUL inside the text is kept.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(ToolInput, EachImportRefusesWithAMessageNamingTheFile) {
  const std::vector<uint8_t> tile = IndexedPngBytes(16, 16);
  const ToolCase cases[] = {
      {"an empty PNG", "png2mdt", {}, ": not a PNG file"},
      {"a PNG cut after its header", "png2mdt", {tile.begin(), tile.begin() + 40}, ": bad PNG: "},
      {"a PNG with a broken checksum", "png2mdt",
       [&] {
         auto b = tile;
         // Byte 30 lies in the header's checksum, bytes 29 to 32; flipping one bit leaves the
         // announced size as it was.
         b[30] ^= 1;
         return b;
       }(),
       ": bad PNG: "},
      {"a PNG of 100,000 x 100,000", "png2nif", PngAnnouncing(100000, 100000), ": bad PNG: "},
      {"a PNG of width 0", "png2mdt", PngAnnouncing(0, 16), ": bad PNG: "},
      {"a PNG whose text chunk claims 900 MB", "png2mdt",
       [&] {
         // The closing IEND chunk is 12 bytes: length, type and checksum, with no data.
         std::vector<uint8_t> b(tile.begin(), tile.end() - 12);  // without IEND
         // The length 0x36000000 announces 905,969,664 bytes, but only "abc" follows the type. The
         // explicit 11 is needed because the text would otherwise end at the first NUL.
         const std::string chunk("\x36\0\0\0tEXtabc", 11);
         b.insert(b.end(), chunk.begin(), chunk.end());
         return b;
       }(),
       ": bad PNG: a chunk runs past the end of the file"},
      {"a 16 x 16 PNG as a picture", "png2nif", tile, ": the image is 16 x 16, it must be 320 x 200"},
      {"palette.txt with 255 colours", "palette", Bytes(PaletteLines(255)), ": 1 colour(s) missing: 255"},
      {"palette.txt with an index twice", "palette", Bytes(PaletteLines(256, "7 0 0 0\n")),
       ":257: index 7 already given on line 8"},
      {"palette.txt with a value of 64", "palette", Bytes("0 64 0 0\n"), ":1: colour value '64' is not 0 to 63"},
      {"palette.txt with a word", "palette", Bytes("0 red 0 0\n"), ":1: colour value 'red' is not 0 to 63"},
      {"palette.txt with index 256", "palette", Bytes("256 0 0 0\n"), ":1: index '256' is not 0 to 255"},
      {"palette.txt with three numbers", "palette", Bytes("0 1 2\n"), ":1: expected \"INDEX R G B\""},
      {"palette.txt of blanks", "palette", Bytes("   \n\n"), ": 256 colour(s) missing: 0, 1, 2, 3, 4, 5, 6, 7, ..."},
      {"a GIMP palette of 257 colours", "gpl2pal", Bytes(GimpLines(257)), ":259: more than 256 colours"},
      {"a GIMP palette with 256", "gpl2pal", Bytes(GimpLines(255, "256 0 0\n")),
       ":258: colour value '256' is not 0 to 255"},
      {"a GIMP palette with a bad address", "gpl2pal", Bytes(GimpLines(256, "# Stored address: A000\n")),
       ":259: a stored address is SSSS:OOOO in hexadecimal"},
      {"an empty GIMP palette", "gpl2pal", {}, ": empty file, not a GIMP palette"},
      {"a GIMP palette with a NUL in a value", "gpl2pal",
       Bytes(GimpLines(255, std::string("1\0"
                                        "2 0 0\n",
                                        7))),
       ":258: colour value '1\\02' is not 0 to 255"},
      {"palette.txt with a control byte", "palette", Bytes("0 \x1B[2J 0 0\n"),
       ":1: colour value '\\x1B[2J' is not 0 to 63"},
      {"a PNG larger than any image", "png2mdt", std::vector<uint8_t>((16u << 20) + 1, 0),
       ": too large (more than 16777216 bytes)"},
  };
  TempDir dir;
  const fs::path output = dir.path() / "output";
  // The tile and the palette are well formed, which leaves the case's own input as the only broken
  // file in each command.
  WriteBytes(dir.path() / "tile.mdt", MakeImageFile(TilePixels{}));
  WriteBytes(dir.path() / "zk.pal", MakePaletteFile(DacPalette{}));
  for (const ToolCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string command = c.command;
    // The tool reads a palette as palette.txt by the name's ending.
    const fs::path input = dir.path() / (command == "palette" ? "input.txt" : "input");
    WriteBytes(input, c.input);
    // The broken file takes the place that the case tests: the --palette argument of mdt2png, or
    // else the file to import. Only png2mdt is also given the good palette.
    ToolRun run = command == "palette"   ? RunTool({"mdt2png", (dir.path() / "tile.mdt").string(), output.string(),
                                                    "--palette", input.string()})
                  : command == "png2mdt" ? RunTool({command, input.string(), output.string(), "--palette",
                                                    (dir.path() / "zk.pal").string()})
                                         : RunTool({command, input.string(), output.string()});
    EXPECT_EQ(run.status, 1);
    // The path and the message must stand directly together, but other text may come before or
    // after them.
    EXPECT_NE(run.err.find(input.string() + c.message), std::string::npos) << run.err;
    // All cases share this output path, so a file written by one would fail the later ones too.
    EXPECT_FALSE(fs::exists(output));
  }
}

// The sanitizers reserve more address space than any limit here leaves.
#if defined(__SANITIZE_ADDRESS__)
#define TILEENG_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test has its own #if because a compiler without __has_feature could not parse it in
// the condition above.
#define TILEENG_SANITIZED 1
#endif
#endif

// The tool itself with 200 MB of memory: an enlargement it may make but the memory cannot hold
// says so and names its file.
TEST(ToolInput, AnEnlargementTheMemoryCannotHoldSaysSo) {
#ifdef TILEENG_SANITIZED
  GTEST_SKIP() << "a memory limit under the sanitizers";
#endif
  TempDir dir;
  PngImage rgb;
  // At three bytes a pixel this is 12 MiB, and enlarged by 4 each way it is 8192 x 8192, or 192
  // MiB. That alone nearly fills the 200 MiB limit, which must also hold the program.
  rgb.width = rgb.height = 2048;
  rgb.pixels.assign(size_t{2048} * 2048 * 3, 7);
  const fs::path in = dir.path() / "in.png", out = dir.path() / "out.png";
  // Without its input the tool would fail for another reason, so the test stops here if the file
  // cannot be written.
  ASSERT_TRUE(WritePng(in, rgb));
  ::tileeng::testing::ProgramRun run = ::tileeng::testing::RunProgram(
      ::tileeng::testing::kDataToolProgram, {"enlarge", in.string(), "4", out.string()},
      ::tileeng::testing::MemoryLimit(rlim_t{200} << 20));
  // Status 1 is the tool's own exit; a program ended by a signal would give 128 or more, and one
  // that could not be started 127.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, in.string() + ": not enough memory to enlarge it by 4\n");
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace tileeng::datatool::testing
