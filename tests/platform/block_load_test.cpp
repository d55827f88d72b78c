// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <vector>

#include "platform/block_file.h"
#include "platform/files.h"
#include "platform/locations.h"
#include "raised_error.h"
#include "support/game_fixture.h"

namespace tileeng {
namespace {

namespace fs = std::filesystem;
using testing::RaisedCode;
using testing::RaisedError;
using testing::TempDir;
using testing::WriteBytes;

// Checks how block files, a 7-byte header followed by a body, are loaded into a caller's buffer or
// to the screen address stored in the header. Tests build a file with MakeBlockFile around a
// counting pattern, load it through Files by a backslash path, and compare the destination with
// the pattern. Destinations start from a known filler, so that bytes written outside the body show
// up. Refusals are caught as raised runtime errors, and their code or report line is compared.
std::vector<uint8_t> Counting(size_t n, uint8_t from = 1) {
  std::vector<uint8_t> bytes(n);
  std::iota(bytes.begin(), bytes.end(), from);
  return bytes;
}

// Linux only. The directory iterator holds a descriptor itself and is counted too, but equally in
// each call, so two results can still be compared.
size_t OpenDescriptors() {
  return static_cast<size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

struct BlockLoadTest : ::testing::Test {
  TempDir dir;
  Hardware hardware;
  Files files{hardware, dir.path()};
  std::vector<uint8_t> slot = std::vector<uint8_t>(kSpriteImageBytes, 0xEE);

  // The folder is created as "Images" while the tests ask for "images" or "IMAGES": each load
  // through here also relies on names matching without regard to case.
  void Write(const char* name, const std::vector<uint8_t>& bytes) { WriteBytes(dir.path() / "Images" / name, bytes); }
  // Bytes of `slot` that the load changed.
  size_t Changed() const {
    // A loaded byte equal to the filler would go uncounted. Counting from 1 reaches 0xEE (238) at
    // its 238th byte, so the count is exact only for shorter bodies, such as the 10 and 93 bytes
    // used here.
    return static_cast<size_t>(std::count_if(slot.begin(), slot.end(), [](uint8_t b) { return b != 0xEE; }));
  }
};

TEST_F(BlockLoadTest, CopiesTheBodyWhateverTheStoredAddress) {
  std::vector<uint8_t> body = Counting(kSpriteImageBytes);
  std::vector<uint8_t> file = MakeBlockFile(0x1234, 0x5678, body);
  file.insert(file.end(), {9, 9, 9});  // bytes after the body are never read
  Write("grass1.mdt", file);
  files.BlockLoad("IMAGES\\Grass1.MDT", slot, 0);
  EXPECT_EQ(slot, body);
}

TEST_F(BlockLoadTest, CopiesToTheGivenOffset) {
  Write("a.mdt", MakeBlockFile(0, 0, Counting(10)));
  // The slot holds 260 bytes, so 250 + 10 ends exactly at its last byte: the highest offset at
  // which this body fits.
  files.BlockLoad("images\\a.mdt", slot, 250);
  EXPECT_EQ(std::vector<uint8_t>(slot.begin() + 250, slot.end()), Counting(10));
  EXPECT_EQ(Changed(), 10u);
}

TEST_F(BlockLoadTest, ShortFilesCopyWhatTheyHoldThenFail) {
  const struct {
    const char* name;
    std::vector<uint8_t> file;
    size_t copied;
  } cases[] = {
      {"100 bytes announcing 260",
       [] {
         // The header still announces 260 bytes, but the file is cut to 100. Taking off the 7
         // header bytes leaves 93 of the body, which are copied before the load fails.
         auto f = MakeBlockFile(0, 0, Counting(260));
         f.resize(100);
         return f;
       }(),
       93},
      {"header only, announcing 260",
       [] {
         auto f = MakeBlockFile(0, 0, Counting(260));
         f.resize(7);
         return f;
       }(),
       0},
      {"shorter than a header", {0xFD, 0, 0, 0, 0}, 0},
      {"empty", {}, 0},
  };
  for (const auto& c : cases) {
    // The cases share one slot, so the bytes copied by the case before must be wiped or they would
    // be counted again.
    std::fill(slot.begin(), slot.end(), 0xEE);
    Write("short.mdt", c.file);
    // Counted just before the load, so that a file left open on the error path shows as one
    // descriptor more.
    size_t descriptors = OpenDescriptors();
    auto error = RaisedError([&] { files.BlockLoad("images\\short.mdt", slot, 0); });
    ASSERT_TRUE(error.has_value()) << c.name;
    EXPECT_EQ(error->ReportLine(), "Bad file mode in module TILEENG  at address 1200:0060") << c.name;
    EXPECT_EQ(Changed(), c.copied) << c.name;
    if (c.copied > 0) {
      EXPECT_TRUE(
          std::equal(slot.begin(), slot.begin() + static_cast<ptrdiff_t>(c.copied), Counting(c.copied).begin()));
    }
    EXPECT_EQ(OpenDescriptors(), descriptors) << c.name << ": the file is closed";
  }
}

TEST_F(BlockLoadTest, LengthZeroCopiesNothing) {
  Write("zero.mdt", MakeBlockFile(0, 0, {}));
  files.BlockLoad("images\\zero.mdt", slot, 0);
  // An offset equal to the slot's size is accepted when there is nothing to copy; only a body that
  // would pass the end is refused.
  files.BlockLoad("images\\zero.mdt", slot, slot.size());
  EXPECT_EQ(Changed(), 0u);
}

TEST_F(BlockLoadTest, ABodyThatDoesNotFitIsRefusedBeforeCopying) {
  Write("big.mdt", MakeBlockFile(0, 0, Counting(kSpriteImageBytes + 1)));
  Write("a.mdt", MakeBlockFile(0, 0, Counting(10)));
  EXPECT_EQ(RaisedCode([&] { files.BlockLoad("images\\big.mdt", slot, 0); }), kBadFileMode);
  // One byte too far: 251 + 10 = 261, past the slot's 260. In the next call the offset alone lies
  // beyond the slot, so the room left must not be worked out as an unsigned difference that wraps.
  EXPECT_EQ(RaisedCode([&] { files.BlockLoad("images\\a.mdt", slot, 251); }), kBadFileMode);
  EXPECT_EQ(RaisedCode([&] { files.BlockLoad("images\\a.mdt", slot, 100000); }), kBadFileMode);
  EXPECT_EQ(Changed(), 0u);
}

TEST_F(BlockLoadTest, MissingFilesAndDirectories) {
  Write("a.mdt", MakeBlockFile(0, 0, Counting(10)));
  // A missing file in an existing folder and a missing folder give different codes. The third load
  // has no folder in its name and looks in the current directory.
  EXPECT_EQ(RaisedCode([&] { files.BlockLoad("images\\none.mdt", slot, 0); }), kFileNotFound);
  EXPECT_EQ(RaisedCode([&] { files.BlockLoad("imagez\\none.mdt", slot, 0); }), kPathNotFound);
  EXPECT_EQ(RaisedCode([&] { files.BlockLoadToStoredAddress("back01.nif"); }), kFileNotFound);
}

TEST_F(BlockLoadTest, PictureGoesToItsPlaceInScreenMemory) {
  std::vector<uint8_t> picture = Counting(kPictureBodyBytes);
  WriteBytes(dir.path() / "images" / "backgrnd" / "back01.nif", MakeBlockFile(kScreenSegment, 0, picture));
  files.ChangeDirectory("images\\backgrnd\\");
  files.BlockLoadToStoredAddress("back01.nif");
  EXPECT_TRUE(std::equal(picture.begin(), picture.end(), hardware.screen.begin()));
  // The first byte after the picture is still 0, so the copy stopped at the announced length.
  EXPECT_EQ(hardware.screen[kPictureBodyBytes], 0);

  // 65530 + 6 = 65536, so this body fills screen memory to its very last byte and must be
  // accepted.
  WriteBytes(dir.path() / "images" / "backgrnd" / "tail.nif", MakeBlockFile(kScreenSegment, 65530, Counting(6, 200)));
  files.BlockLoadToStoredAddress("TAIL.NIF");
  EXPECT_EQ(hardware.screen[65529], 0);
  EXPECT_EQ(std::vector<uint8_t>(hardware.screen.end() - 6, hardware.screen.end()), Counting(6, 200));
}

// Long bodies are read in large pieces: one cut short anywhere still copies all it holds.
TEST_F(BlockLoadTest, ALongBodyCutShortCopiesWhatItHoldsThenFails) {
  // The folder has to exist before the change of directory, and the first file is written only
  // inside the loop.
  fs::create_directories(dir.path() / "images");
  files.ChangeDirectory("images\\");
  for (size_t cut : {size_t{519}, size_t{520}, size_t{1031}, size_t{40000}}) {
    std::vector<uint8_t> file = MakeBlockFile(kScreenSegment, 0, Counting(kPictureBodyBytes));
    file.resize(kBlockHeaderBytes + cut);
    WriteBytes(dir.path() / "images" / "cut.nif", file);
    hardware.screen.fill(0xEE);
    EXPECT_EQ(RaisedCode([&] { files.BlockLoadToStoredAddress("cut.nif"); }), kBadFileMode) << cut;
    EXPECT_TRUE(std::equal(file.begin() + kBlockHeaderBytes, file.end(), hardware.screen.begin())) << cut;
    // The body's bytes occupy offsets 0 to cut - 1, so the byte at `cut` is the first that must
    // keep the filler.
    EXPECT_EQ(hardware.screen[cut], 0xEE) << cut;
  }
}

TEST_F(BlockLoadTest, AStoredAddressOutsideScreenMemoryIsRefused) {
  const struct {
    const char* name;
    uint16_t segment;
    uint16_t offset;
    size_t length;
  } cases[] = {
      {"another segment", 0x1234, 0, 16},
      {"runs past the end", kScreenSegment, 65530, 7},
      {"starts near the end", kScreenSegment, 65535, 2},
  };
  // Both cases in the right segment end one byte too far: 65530 + 7 and 65535 + 2 are each 65537.
  // The screen is never refilled between cases, so any byte a refused load wrote would fail this
  // case and the later ones.
  for (const auto& c : cases) {
    WriteBytes(dir.path() / "pic.nif", MakeBlockFile(c.segment, c.offset, Counting(c.length)));
    EXPECT_EQ(RaisedCode([&] { files.BlockLoadToStoredAddress("pic.nif"); }), kBadFileMode) << c.name;
    EXPECT_TRUE(std::all_of(hardware.screen.begin(), hardware.screen.end(), [](uint8_t b) { return b == 0; }))
        << c.name;
  }
}

}  // namespace
}  // namespace tileeng
