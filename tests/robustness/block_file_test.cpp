// SPDX-License-Identifier: GPL-2.0-or-later
// Broken block files, as an image, as the palette file and as the battle picture: each loads
// what its header announces or ends the game through the run-time error report.
#include <functional>

#include "app/options.h"
#include "assets/loaders.h"
#include "bad_input_support.h"
#include "platform/display.h"
#include "support/fake_machine.h"

namespace tileeng {
namespace {

using testing::EndedWithReport;
namespace fs = std::filesystem;

// A block file whose body is `bodyBytes` copies of `fill`. The default 7 is not zero, so bytes
// that reach cleared memory show up there. Sizes stay at or below 65,535, the most that the
// header's 16-bit length can announce.
std::vector<uint8_t> Block(uint16_t segment, uint16_t offset, size_t bodyBytes, uint8_t fill = 7) {
  return MakeBlockFile(segment, offset, std::vector<uint8_t>(bodyBytes, fill));
}
// Shortens the file but leaves its header as it was, so the length still announces the full body.
// `size` counts the 7 header bytes: 1,007 leaves 1,000 bytes of body.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}
// Overwrites the length in the header, low byte first, and leaves the body alone, so the two can
// disagree. `bytes` must hold at least the 7 header bytes.
std::vector<uint8_t> WithLength(std::vector<uint8_t> bytes, uint16_t length) {
  bytes[5] = static_cast<uint8_t>(length & 0xFF);
  bytes[6] = static_cast<uint8_t>(length >> 8);
  return bytes;
}
// An image whose size words, the first four bytes of the body, are replaced. The rest of the body
// and the announced length stay those of a normal image, so the load succeeds and a bad size shows
// when the image is drawn. The width is in bits at 8 to a pixel: 128 is 16 pixels.
std::vector<uint8_t> Sprite(uint16_t widthBits, uint16_t height) {
  std::vector<uint8_t> body = testing::SpriteBody(1);
  body[0] = static_cast<uint8_t>(widthBits & 0xFF);
  body[1] = static_cast<uint8_t>(widthBits >> 8);
  body[2] = static_cast<uint8_t>(height & 0xFF);
  body[3] = static_cast<uint8_t>(height >> 8);
  return MakeBlockFile(0, 0, body);
}

struct BlockCase {
  const char* what;
  std::vector<uint8_t> file;
  const char* message;  // nullptr: the game runs on
};

// Runs the whole game once per case, on a directory where one file has been replaced.
class BlockFile : public testing::BrokenGame {
 protected:
  // Puts `c.file` in place of `file` and plays to the end of the first battle.
  void Check(const fs::path& file, const BlockCase& c) {
    SCOPED_TRACE(c.what);
    // The cases of a test share one game directory, so the intact bytes are kept and written back
    // at the end. The checks between are EXPECTs, which do not return early and skip that.
    const std::vector<uint8_t> good = testing::ReadFileBytes(file);
    testing::WriteBytes(file, c.file);
    // Images and the palette are already loaded for a bare `state` script, but the battle picture
    // is not read until a battle starts, so the script has to play that far.
    testing::RunResult run = Run("key Right\nwait 3000\nkey Enter\nwait 5000\nstate\n", ParseClock("12:00:00.35"));
    if (c.message) {
      EXPECT_TRUE(EndedWithReport(run, c.message));
      // A file that cannot be loaded is named on a line of its own.
      if (std::string(c.message) == "Bad file mode") {
        EXPECT_NE(run.err.find("\ntileeng: " + file.string() + ": "), std::string::npos) << run.err;
      }
    } else
      EXPECT_EQ(run.out, testing::ExpectedState(28, 30, 3, 2)) << run.err;
    testing::WriteBytes(file, good);
  }
};

TEST_F(BlockFile, ImageFiles) {
  const std::vector<uint8_t> image = MakeBlockFile(0, 0, testing::SpriteBody(1));
  const BlockCase cases[] = {
      {"3 bytes, shorter than the header", Cut(image, 3), "Bad file mode"},
      {"the header alone", Cut(image, 7), "Bad file mode"},
      {"100 bytes announcing 260", Cut(image, 100), "Bad file mode"},
      {"a body of 261 bytes, larger than the slot", Block(0, 0, 261), "Bad file mode"},
      {"a body of 65,535 bytes", Block(0, 0, 65535), "Bad file mode"},
      {"length 0: the empty slot cannot be drawn", Block(0, 0, 0), "Illegal function call"},
      {"widthBits 65535: wider than the screen", Sprite(65535, 16), "Illegal function call"},
      {"height 0", Sprite(128, 0), "Illegal function call"},
      {"widthBits 16: drawn 2 pixels wide", Sprite(16, 16), nullptr},
      {"signature 00",
       [&] {
         // The first byte is changed and the game is still expected to run on: the signature does
         // not decide whether an image loads.
         auto f = image;
         f[0] = 0;
         return f;
       }(),
       nullptr},
      {"300 bytes with length 260",
       [&] {
         auto f = image;
         // The intact file is 7 + 260 = 267 bytes, so this adds 33 bytes of 9 after the announced
         // body, which must not count as too large a body.
         f.resize(300, 9);
         return f;
       }(),
       nullptr},
      {"segment A000h, which an image ignores", MakeBlockFile(0xA000, 0xFFFF, testing::SpriteBody(1)), nullptr},
  };
  for (const BlockCase& c : cases) Check(game() / "Images" / "grass1.mdt", c);
}

// Here the host line must also be the last thing written. A cut at 100 bytes leaves 100 - 7 = 93
// bytes of body.
TEST_F(BlockFile, TheHostLineSaysWhatIsWrong) {
  const std::vector<uint8_t> image = MakeBlockFile(0, 0, testing::SpriteBody(1));
  const std::pair<std::vector<uint8_t>, std::string> cases[] = {
      {Cut(image, 3), "ends inside its header (3 of 7 bytes)"},
      {Cut(image, 100), "ends inside its body (93 of 260 bytes)"},
      {Block(0, 0, 261), "a body of 261 bytes does not fit where it goes"},
  };
  const fs::path file = game() / "Images" / "grass1.mdt";
  for (const auto& [bytes, reason] : cases) {
    testing::WriteBytes(file, bytes);
    testing::RunResult run = Run("state\n");
    EXPECT_TRUE(EndedWithReport(run, "Bad file mode"));
    EXPECT_TRUE(run.err.ends_with("\ntileeng: " + file.string() + ": " + reason + "\n")) << run.err;
  }
}

// The limit lies between 1,026 and 1,027 bytes of body, a little above the 1,024 of a usual
// palette file.
TEST_F(BlockFile, PaletteFiles) {
  const BlockCase cases[] = {
      {"5 bytes", Cut(Block(0, 0, 1024), 5), "Bad file mode"},
      {"1,000 of 1,024 body bytes", Cut(Block(0, 0, 1024), 1007), "Bad file mode"},
      {"a body of 1,027 bytes, larger than the buffer", Block(0, 0, 1027), "Bad file mode"},
      {"a body of 1,026 bytes", Block(0, 0, 1026), nullptr},
      {"length 0", Block(0, 0, 0), nullptr},
      {"values above 63", Block(0, 0, 1024, 0xFF), nullptr},
  };
  for (const BlockCase& c : cases) Check(game() / "zk.pal", c);
}

// Offset plus length may reach 65,536 but not pass it: 1 + 65,535 just fits, 256 + 65,535 = 65,791
// does not. In the last case 0 + 65,535 would fit, so what refuses it is the missing body bytes.
TEST_F(BlockFile, BattlePictures) {
  const BlockCase cases[] = {
      {"6 bytes", Cut(Block(kScreenSegment, 0, 64768), 6), "Bad file mode"},
      {"half the body", Cut(Block(kScreenSegment, 0, 64768), 32000), "Bad file mode"},
      {"segment B800h", Block(0xB800, 0, 64768), "Bad file mode"},
      {"segment 0", Block(0, 0, 64768), "Bad file mode"},
      {"offset 256 with 65,535 bytes: past screen memory", Block(kScreenSegment, 256, 65535), "Bad file mode"},
      {"offset 1 with 65,535 bytes: the last byte of screen memory", Block(kScreenSegment, 1, 65535), nullptr},
      {"length 0", Block(kScreenSegment, 0, 0), nullptr},
      {"64,000 bytes, no palette", Block(kScreenSegment, 0, 64000), nullptr},
      {"a length that is more than the file holds", WithLength(Block(kScreenSegment, 0, 64768), 65535),
       "Bad file mode"},
  };
  for (const BlockCase& c : cases) Check(game() / "images" / "backgrnd" / "back01.nif", c);
}

// What the loads that succeed leave behind.
class BlockLoad : public testing::BrokenGame {
 protected:
  // Declaration order matters: the three members below are constructed from `hardware`, and
  // `display` from `machine` too.
  Hardware hardware;
  testing::FakeMachine machine{hardware};
  Display display{hardware, machine};
  // Constructed before SetUp has made the game directory, so at this point `game()` is just a
  // path.
  Files files{hardware, game()};
};

TEST_F(BlockLoad, AnEmptyPaletteFileMakesEveryColourBlack) {
  testing::WriteBytes(game() / "zk.pal", Block(0, 0, 0));
  // A start value other than 0, so that the check fails for any component the load does not write.
  hardware.dac.rgb.fill(33);
  PaletteFileBuffer buffer{};
  LoadPaletteFile(files, display, buffer);
  for (uint8_t component : hardware.dac.rgb) ASSERT_EQ(component, 0);
}

TEST_F(BlockLoad, PaletteValuesKeepTheirLowSixBits) {
  // 0xC5 is 1100 0101 in binary; its low six bits are 00 0101, or 0x05.
  testing::WriteBytes(game() / "zk.pal", Block(0, 0, 1024, 0xC5));
  PaletteFileBuffer buffer{};
  LoadPaletteFile(files, display, buffer);
  for (uint8_t component : hardware.dac.rgb) ASSERT_EQ(component, 0x05);
}

TEST_F(BlockLoad, AnEmptyPictureLeavesTheScreenAndSendsWhatFollowsItAsThePalette) {
  testing::WriteBytes(game() / "images" / "backgrnd" / "back01.nif", Block(kScreenSegment, 0, 0));
  // With no body to overwrite it, the 44 is still in screen memory where a picture's palette would
  // follow, and is sent from there. It is below 64, so keeping six bits does not change it.
  hardware.screen.fill(44);
  LoadBackdrop(files, display, "back01");
  for (uint8_t pixel : hardware.screen) ASSERT_EQ(pixel, 44);
  for (uint8_t component : hardware.dac.rgb) ASSERT_EQ(component, 44);
  // The picture lies two folders down, yet the load must end with the game directory as the
  // current one.
  EXPECT_EQ(files.CurrentDirectory(), game());
}

TEST_F(BlockLoad, ARefusedPictureWritesNothing) {
  testing::WriteBytes(game() / "images" / "backgrnd" / "back01.nif", Block(kScreenSegment, 256, 65535));
  try {
    LoadBackdrop(files, display, "back01");
    FAIL() << "loaded";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), kBadFileMode);
  }
  // The body is all 7s and the screen starts at 0, so even a part copied before the refusal would
  // be seen.
  for (uint8_t pixel : hardware.screen) ASSERT_EQ(pixel, 0);
}

}  // namespace
}  // namespace tileeng
