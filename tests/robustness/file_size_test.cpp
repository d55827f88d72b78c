// SPDX-License-Identifier: GPL-2.0-or-later
// Inputs larger than any real one: a slot or a map past its cap is refused at its open, before
// a byte of it is read, so that even a sparse file of gigabytes answers at once.
#include "bad_input_support.h"
#include "support/screen_text.h"

namespace tileeng {
namespace {

using testing::EndedWithReport;
namespace fs = std::filesystem;

constexpr uintmax_t kSlotCap = uintmax_t{128} << 10;
constexpr uintmax_t kMapCap = uintmax_t{1} << 20;

// `text` followed by blanks up to `size` bytes (sparse: the blanks are a hole of NULs when
// `sparse`), which the game never reads once it has what it wants.
void WritePadded(const fs::path& file, const std::string& text, uintmax_t size, bool sparse = false) {
  testing::WriteText(file, sparse ? text : text + std::string(size - text.size(), ' '));
  if (sparse) fs::resize_file(file, size);
}

const std::string kSavedGame =
    " 40 \r\n 30 \r\n 4 \r\n 12 \r\n 3 \r\n 200 \r\n 0 \r\nTitanium Vest\r\nSword\r\n 0 \r\n";

struct SizeCase {
  const char* what;
  uintmax_t size;
  bool sparse;
  bool loads;
};

class FileSize : public testing::BrokenGame {
 protected:
  fs::path slot() const { return game() / "saved" / "1.gsv"; }
  fs::path map() const { return game() / "maps" / "main1.map"; }
  fs::path dump() const { return dir_.path() / "dialog.bin"; }
  std::string DialogLine() const { return testing::TextAt(testing::ReadFileBytes(dump()), 2, 2, 22); }
};

TEST_F(FileSize, ASlotPastItsCapCannotBeRead) {
  const SizeCase cases[] = {
      {"a slot of exactly the cap", kSlotCap, false, true},
      {"one byte more", kSlotCap + 1, false, false},
      {"4 GB, sparse", uintmax_t{4} << 30, true, false},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.what);
    WritePadded(slot(), kSavedGame, c.size, c.sparse);
    testing::RunResult run = Run("key l\nkey 1\nwait 500\ndump " + dump().string() + "\nwait 1500\nstate\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(DialogLine(), c.loads ? "Loading...            " : "Slot 1 cannot be read.");
    EXPECT_EQ(run.out, testing::ExpectedState(c.loads ? 40 : 27, 30, 4, 1));
  }
}

TEST_F(FileSize, AMapPastItsCapEndsTheGameNamingTheFile) {
  const std::vector<uint8_t> bytes = testing::ReadFileBytes(map());
  const std::string grassMap(bytes.begin(), bytes.end());
  const SizeCase cases[] = {
      {"a map of exactly the cap", kMapCap, false, true},
      {"one byte more", kMapCap + 1, false, false},
      {"1 GB, sparse", uintmax_t{1} << 30, true, false},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.what);
    WritePadded(map(), grassMap, c.size, c.sparse);
    testing::RunResult run = Run("state\n");
    if (c.loads) {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out, testing::ExpectedState(27, 30, 4, 1));
      continue;
    }
    EXPECT_TRUE(EndedWithReport(run, "Path/File access error"));
    EXPECT_TRUE(run.err.ends_with("\ntileeng: " + map().string() + ": file too large\n")) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace tileeng
