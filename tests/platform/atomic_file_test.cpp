// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace tileeng {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Checks that a file is replaced whole or not at all, and that leftover temporaries are cleared
// away without harming a writer at work. The tests that touch the disk each use a TempDir of their
// own, and judge the outcome by the target's bytes and by the names in the folder, where a
// forgotten temporary would show. Sync errors are produced by swapping the sync call for the life
// of a guard object. The last test needs no disk: it feeds names straight to TemporaryTarget.
std::string ReadAll(const fs::path& file) {
  std::vector<uint8_t> bytes = testing::ReadFileBytes(file);
  return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> EntryNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool AnyName(std::string_view) { return true; }

// The sync call fails with EIO for a file, or for a folder, while the object lives.
class FailingSync {
 public:
  // The flag is set before the call is swapped, because Fail reads it. It is static since the hook
  // is a plain function pointer that carries no object, so two guards alive at once would share
  // one setting.
  explicit FailingSync(bool ofFolder) {
    failFolder_ = ofFolder;
    previous_ = ReplaceSyncCall(&Fail);
  }
  ~FailingSync() { ReplaceSyncCall(previous_); }
  FailingSync(const FailingSync&) = delete;
  FailingSync& operator=(const FailingSync&) = delete;

 private:
  static int Fail(int fd) {
    struct stat status {};
    // A descriptor of the other kind gets the real fsync, so each case fails at exactly one of the
    // two syncs. A failed fstat also goes there, and fsync then reports its own error.
    if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode) != failFolder_) return ::fsync(fd);
    errno = EIO;
    return -1;
  }
  static inline bool failFolder_ = false;
  SyncCall previous_ = nullptr;
};

TEST(AtomicFile, AFailedSyncFailsTheWrite) {
  struct Case {
    const char* what;
    bool ofFolder;
    const char* targetAfter;  // the sync of the folder comes after the rename
  };
  const Case cases[] = {
      {"the file's sync", false, "earlier"},
      {"the folder's sync", true, "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path target = dir.path() / "1.gsv";
    testing::WriteText(target, "earlier");
    Status written = Ok();
    {
      // The inner scope puts the earlier sync call back before the checks run and before the
      // folder is removed.
      FailingSync failing(c.ofFolder);
      written = ReplaceFile(target, std::string_view("new"));
    }
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().message, target.string() + ": cannot write: Input/output error");
    EXPECT_EQ(written.error().systemError, EIO);
    // A file whose sync fails never reaches the rename, so the target still reads "earlier". When
    // the folder's sync fails the rename is already done: the write reports an error although the
    // target reads "new".
    EXPECT_EQ(ReadAll(target), c.targetAfter);
    EXPECT_EQ(EntryNames(dir.path()), std::vector<std::string>{"1.gsv"}) << "no temporary is left";
  }
}

TEST(AtomicFile, ACleanupLeavesTheTemporaryOfAWriterAtWork) {
  TempDir dir;
  const fs::path target = dir.path() / "settings.ini";
  Result<AtomicFile> file = AtomicFile::Create(target);
  ASSERT_TRUE(file);
  ASSERT_TRUE(file->Write(std::vector<uint8_t>{'a', '\n'}));
  RemoveStaleTemporaries(dir.path(), AnyName);
  const std::vector<std::string> during = EntryNames(dir.path());
  // The target does not exist before the commit, so the single entry is the temporary. It outlived
  // a cleanup whose filter accepts every name.
  ASSERT_EQ(during.size(), 1u);
  EXPECT_EQ(TemporaryTarget(during[0]), "settings.ini");
  ASSERT_TRUE(file->Commit());
  EXPECT_EQ(ReadAll(target), "a\n");

  // A writer killed part way leaves its temporary unlocked: the next cleanup takes it.
  testing::WriteText(dir.path() / ".settings.ini.1-1.tmp", "a");
  RemoveStaleTemporaries(dir.path(), [](std::string_view name) { return name == "other.ini"; });
  EXPECT_EQ(EntryNames(dir.path()), (std::vector<std::string>{".settings.ini.1-1.tmp", "settings.ini"}))
      << "only the targets asked for";
  RemoveStaleTemporaries(dir.path(), AnyName);
  EXPECT_EQ(EntryNames(dir.path()), std::vector<std::string>{"settings.ini"});
}

TEST(AtomicFile, TargetsOfTheLongestNamesAreWrittenUnderTheirOwnName) {
  TempDir dir;
  // A temporary's name is longer than its target's: the shortest addition, as in ".NAME.1-2.tmp",
  // is 9 bytes, so a target of 250 would need 259 where the limit is 255. Each length is written
  // twice, to cover both a new target and an existing one.
  for (size_t length : {238, 239, 240, 250, 254, 255}) {
    SCOPED_TRACE(length);
    const fs::path target = dir.path() / std::string(length, 'n');
    ASSERT_TRUE(ReplaceFile(target, std::string_view("first")));
    Status replaced = ReplaceFile(target, std::string_view("second"));
    ASSERT_TRUE(replaced) << replaced.error().message;
    EXPECT_EQ(ReadAll(target), "second");
  }
  EXPECT_EQ(EntryNames(dir.path()).size(), 6u) << "no temporary is left";
  Status tooLong = ReplaceFile(dir.path() / std::string(256, 'n'), std::string_view("x"));
  ASSERT_FALSE(tooLong);
  EXPECT_EQ(tooLong.error().systemError, ENAMETOOLONG);
}

TEST(AtomicFile, TheTargetOfATemporarysName) {
  // With NAME_MAX at 255 this is 245 bytes, and the temporary's name is 1 + 245 + 8 = 254, still
  // read back whole. One more "n" makes 255, where the target can no longer be told from a
  // shortened one.
  const std::string longest(NAME_MAX - 10, 'n');
  const std::pair<std::string, std::string> cases[] = {
      {".1.gsv.4711-0.tmp", "1.gsv"},
      {".settings.ini.12-345.tmp", "settings.ini"},
      {".a.b.c.1-2.tmp", "a.b.c"},
      {"." + longest + ".1-2.tmp", longest},
      {".backup of slot 1.999999-1.tmp", "backup of slot 1"},  // no writer's target: the folder's filter keeps it
      {"." + longest + "n.1-2.tmp", ""},                       // of the longest length: perhaps cut short
      {".1.gsv.47a1-0.tmp", ""},
      {".1.gsv.4711-.tmp", ""},
      {".1.gsv.-0.tmp", ""},
      {"..1-0.tmp", ""},
      {"1.gsv.1-0.tmp", ""},
      {".1.gsv.1-0.tmp~", ""},
      {".1.gsv.1-0", ""},
  };
  // An empty result means "not a temporary". A name needs the leading dot, a target that is not
  // empty, digits on both sides of the dash and ".tmp" at the very end; dots within the target
  // belong to it, as "a.b.c" shows.
  for (const auto& [name, target] : cases) EXPECT_EQ(TemporaryTarget(name), target) << name;
}

}  // namespace
}  // namespace tileeng
