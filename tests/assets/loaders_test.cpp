// SPDX-License-Identifier: GPL-2.0-or-later
#include "assets/loaders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "assets/observed_machine.h"
#include "platform/platform.h"
#include "support/game_fixture.h"

namespace tileeng {
namespace {

namespace fs = std::filesystem;
using namespace tileeng::testing;

// Runs the image, palette and backdrop loaders on a generated game folder and looks at what
// reaches the image bank, screen memory and the DAC. A test first writes or damages files, then
// calls NewPlatform() and a loader, and finally reads `bank` or `hardware`. Failures are caught as
// run-time error codes, and several tests also check how much was loaded before the error. The
// hardware lives as long as the fixture, so bytes put into it before NewPlatform() can still
// matter to the load.
class LoadersTest : public ::testing::Test {
 protected:
  LoadersTest() { MakeGameDirectory(dir.path(), GrassMap(3)); }

  // Each call replaces the Platform, so a reference from an earlier call is no longer valid. The
  // hardware and its fake machine stay the same.
  Platform& NewPlatform() {
    platform = std::make_unique<Platform>(hardware, machine, dir.path());
    return *platform;
  }
  std::vector<uint8_t> Picture(uint8_t seed, size_t length = kPictureBodyBytes) {
    std::vector<uint8_t> body(length);
    // Values stay within 0 to 63, so the tail of the body can also serve as DAC components. For
    // seed 5 the first bytes are 5, 18, 31.
    for (size_t i = 0; i < length; ++i) body[i] = static_cast<uint8_t>((i * 13 + seed) % 64);
    return body;
  }
  fs::path PicturePath() const { return dir.path() / "images" / "backgrnd" / "back01.nif"; }

  TempDir dir;
  Hardware hardware;
  FakeMachine machine{hardware};
  std::unique_ptr<Platform> platform;
  ImageBank bank{};
};

TEST_F(LoadersTest, EverySlotHoldsItsOwnFile) {
  const auto& names = ImageFileNames();
  EXPECT_EQ(names[0], "grass1.mdt");
  EXPECT_EQ(names[17], "water1.mdt");
  EXPECT_EQ(names[25], "Castlem1.mdt");
  EXPECT_EQ(names[28], "Castleb1.mdt");
  EXPECT_EQ(names[31], "guyl1.mdt");
  EXPECT_EQ(names[46], "guyr2m.mdt");
  for (int slot = 0; slot < kImageSlotCount; ++slot) {
    // Filling each body with slot + 1 gives each slot its own value and keeps all of them
    // different from the zeros of an unloaded slot.
    WriteBytes(dir.path() / "Images" / std::string(names[slot]),
               MakeBlockFile(0x1234, 0x10, SpriteBody(static_cast<uint8_t>(slot + 1))));
  }
  Platform& p = NewPlatform();
  LoadImageBank(p.files, bank);
  for (int slot = 0; slot < kImageSlotCount; ++slot) {
    EXPECT_EQ(bank[slot].Word(0), 128);
    EXPECT_EQ(bank[slot].Word(1), 16);
    // Two equal body bytes read as one word: slot 4 is filled with 5, and 5 * 0x101 is 0x0505.
    EXPECT_EQ(bank[slot].Word(2), (slot + 1) * 0x101) << names[slot];
    // The last byte shows that the body was read to its end.
    EXPECT_EQ(bank[slot].bytes[kSpriteImageBytes - 1], slot + 1) << names[slot];
  }
  // Loading goes through the Images folder, but the current directory must be the starting one
  // again afterwards.
  EXPECT_EQ(p.files.CurrentDirectory(), dir.path());
}

TEST_F(LoadersTest, ImageFailuresStopAtTheFailingFile) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> breakIt;
    int code;
    // Slots are not filled in number order. `loaded` names slots read before the failure, and
    // `empty` names slots that must still be zero.
    std::vector<int> loaded, empty;  // slots
  };
  const fs::path images = dir.path() / "Images";
  const Case cases[] = {
      // "images", which holds the pictures, is the same directory in DOS terms.
      {"no Images directory",
       [](const fs::path& d) {
         fs::remove_all(d);
         fs::remove_all(d.parent_path() / "images");
       },
       kPathNotFound,
       {},
       {0}},
      // tree1 is read after every tile but before the hero.
      {"missing file",
       [](const fs::path& d) { fs::remove(d / "tree1.mdt"); },
       kFileNotFound,
       {0, 21, 17, 28, 25, 27},
       {20, 33, 19}},
      {"truncated file",
       [](const fs::path& d) {
         auto bytes = MakeBlockFile(0, 0, SpriteBody(9));
         bytes.resize(100);
         WriteBytes(d / "water1.mdt", bytes);
       },
       kBadFileMode,
       {0, 21},
       {1}},
  };
  for (const Case& c : cases) {
    // Restores the files that the case before removed or cut short.
    MakeGameDirectory(dir.path(), GrassMap(3));
    c.breakIt(images);
    // Without this, slots filled by an earlier case would look loaded in this one.
    bank = {};
    Platform& p = NewPlatform();
    EXPECT_EQ(RuntimeErrorCode([&] { LoadImageBank(p.files, bank); }), c.code) << c.name;
    for (int slot : c.loaded) EXPECT_EQ(bank[slot].Word(0), 128) << c.name << " slot " << slot;
    for (int slot : c.empty) EXPECT_EQ(bank[slot].Word(0), 0) << c.name << " slot " << slot;
  }
  // The truncated water image reached its slot as far as the file went: 93 body bytes.
  EXPECT_EQ(bank[17].bytes[92], 9);
  // The file is cut to 100 bytes, 7 of them header, so body bytes 0 to 92 arrive and byte 93 is
  // still zero. The truncated case must stay last in the table, or a later case would replace this
  // bank.
  EXPECT_EQ(bank[17].bytes[93], 0);
}

TEST_F(LoadersTest, PaletteFileSetsTheDacAndIgnoresEveryFourthByte) {
  std::vector<uint8_t> body;
  // Each colour takes four bytes: three components and 0xAB, which must be skipped. Colour 70 is
  // stored as 6, 57, 18, 0xAB.
  for (int k = 0; k < 256; ++k)
    for (int v : {k % 64, 63 - k % 64, (k * 3) % 64, 0xAB}) body.push_back(static_cast<uint8_t>(v));
  WriteBytes(dir.path() / "zk.pal", MakeBlockFile(0x5000, 0, body));
  // Only the one in the starting directory counts.
  WriteBytes(dir.path() / "Images" / "zk.pal", MakeBlockFile(0, 0, std::vector<uint8_t>(1024, 1)));
  Platform& p = NewPlatform();
  PaletteFileBuffer buffer{};
  LoadPaletteFile(p.files, p.display, buffer);
  for (int k = 0; k < 256; ++k) {
    EXPECT_EQ(hardware.dac.rgb[3 * k], k % 64);
    EXPECT_EQ(hardware.dac.rgb[3 * k + 1], 63 - k % 64);
    EXPECT_EQ(hardware.dac.rgb[3 * k + 2], (k * 3) % 64);
  }
}

TEST_F(LoadersTest, BackdropPutsThePictureAndItsPaletteAndComesBack) {
  const auto picture = Picture(5);
  WriteBytes(PicturePath(), MakeBlockFile(kScreenSegment, 0, picture));
  Platform& p = NewPlatform();
  LoadBackdrop(p.files, p.display, "back01");
  EXPECT_TRUE(std::equal(picture.begin(), picture.end(), hardware.screen.begin()));
  // The body is 64000 pixels followed by 768 palette bytes, and that tail must end up in the DAC.
  EXPECT_TRUE(std::equal(hardware.dac.rgb.begin(), hardware.dac.rgb.end(), picture.begin() + 64000));
  EXPECT_EQ(p.files.CurrentDirectory(), dir.path());
}

TEST_F(LoadersTest, PictureWithoutPaletteSendsWhatScreenMemoryHeldBeyondIt) {
  WriteBytes(PicturePath(), MakeBlockFile(kScreenSegment, 0, Picture(1, 64000)));
  // The file ends at byte 64000, so these bytes, placed just beyond the picture, are not
  // overwritten and get sent as the palette.
  for (int i = 0; i < 768; ++i) hardware.screen[64000 + i] = static_cast<uint8_t>(63 - i % 64);
  Platform& p = NewPlatform();
  LoadBackdrop(p.files, p.display, "back01");
  for (int i = 0; i < 768; ++i) EXPECT_EQ(hardware.dac.rgb[i], 63 - i % 64) << i;
}

TEST_F(LoadersTest, BackdropFailures) {
  struct Case {
    const char* name;
    std::function<void()> breakIt;
    int code;
  };
  const Case cases[] = {
      {"no backgrnd directory", [&] { fs::remove_all(dir.path() / "images" / "backgrnd"); }, kPathNotFound},
      {"no picture", [&] { fs::remove(PicturePath()); }, kFileNotFound},
  };
  for (const Case& c : cases) {
    // Puts back the folder or picture that the last case removed.
    MakeGameDirectory(dir.path(), GrassMap(3));
    c.breakIt();
    Platform& p = NewPlatform();
    EXPECT_EQ(RuntimeErrorCode([&] { LoadBackdrop(p.files, p.display, "back01"); }), c.code) << c.name;
  }
}

TEST_F(LoadersTest, TruncatedPictureFailsAfterPartOfItReachedTheScreen) {
  const auto picture = Picture(3);
  auto file = MakeBlockFile(kScreenSegment, 0, picture);
  file.resize(kBlockHeaderBytes + 30000);
  WriteBytes(PicturePath(), file);
  // 0xEE lies outside the picture's range of 0 to 63, so any byte the load did not reach can be
  // told apart.
  hardware.screen.fill(0xEE);
  Platform& p = NewPlatform();
  EXPECT_EQ(RuntimeErrorCode([&] { LoadBackdrop(p.files, p.display, "back01"); }), kBadFileMode);
  EXPECT_TRUE(std::equal(picture.begin(), picture.begin() + 30000, hardware.screen.begin()));
  // The cut file holds body bytes 0 to 29999, so this is the first one left untouched.
  EXPECT_EQ(hardware.screen[30000], 0xEE);
}

}  // namespace
}  // namespace tileeng
