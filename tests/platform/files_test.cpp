// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host_file.h"
#include "platform/locations.h"
#include "raised_error.h"
#include "support/game_fixture.h"
#include "support/unprivileged.h"

namespace tileeng {
namespace {

namespace fs = std::filesystem;
using testing::RaisedCode;
using testing::RaisedError;
using testing::TempDir;
using testing::WriteText;

// Tests Files, which reads and writes text files through numbered channels, and the mapping of
// host errors to run-time error codes. Printed output replaces the old file when its channel is
// closed, by CloseFile or CloseAll, while AbandonAll and destruction drop it. Tests therefore look
// at the host's side directly, comparing file contents and directory listings before and after
// those calls. Failures arrive as exceptions whose codes are collected by RaisedCode, with 0
// meaning that nothing was raised.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Sorted because directory_iterator promises no order. Comparing the whole list, instead of asking
// for one name, also exposes temporary files left behind.
std::vector<std::string> EntryNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct FilesTest : ::testing::Test {
  TempDir dir;
  Hardware hardware;
  Files files{hardware, dir.path()};

  fs::path Saved(const char* name) { return dir.path() / "saved" / name; }
  // Files does not create missing directories for output, so saved has to exist before a test
  // opens anything in it.
  void SetUp() override { fs::create_directories(dir.path() / "saved"); }
};

TEST_F(FilesTest, PrintWritesTheNumberFormAndTextLines) {
  files.OpenFile("saved\\1.gsv", 1, FileMode::Output);
  files.PrintToFile(1, int16_t{27});
  files.PrintToFile(1, int16_t{-5});
  // The lowest int16_t value: its magnitude, 32768, does not fit the type, so negating it within
  // 16 bits would not give the right digits.
  files.PrintToFile(1, int16_t{-32768});
  files.PrintToFile(1, std::string_view("Titanium Vest"));
  files.PrintToFile(1, std::string_view(""));
  files.CloseFile(1);
  // A number that is not negative has a space in place of the sign, and each number is followed by
  // a space: 27 becomes " 27 " and -5 becomes "-5 ". Empty text still makes a line of its own.
  EXPECT_EQ(ReadAll(Saved("1.gsv")), " 27 \r\n-5 \r\n-32768 \r\nTitanium Vest\r\n\r\n");

  files.OpenFile("saved\\1.gsv", 1, FileMode::Input);
  EXPECT_EQ(files.ReadIntegerItem(1), 27);
  EXPECT_EQ(files.ReadIntegerItem(1), -5);
  EXPECT_EQ(files.ReadIntegerItem(1), -32768);
  EXPECT_EQ(files.ReadTextItem(1), "Titanium Vest");
  // An empty line is a valid item and must not be taken for the end of the file, which comes with
  // the next read.
  EXPECT_EQ(files.ReadTextItem(1), "");
  EXPECT_EQ(RaisedCode([&] { files.ReadTextItem(1); }), kInputPastEndOfFile);
  files.CloseFile(1);
}

TEST_F(FilesTest, ManyLinesCrossTheBufferBothWays) {
  files.OpenFile("saved\\big.txt", 2, FileMode::Output);
  // The values run from -400 * 81 = -32400 to 399 * 81 = 32319, so the cast loses nothing. Lines
  // take 5 to 9 bytes, about 6,900 in all, so many buffers are filled and some items straddle two
  // of them.
  for (int i = -400; i < 400; ++i) files.PrintToFile(2, static_cast<int16_t>(i * 81));
  files.CloseFile(2);
  files.OpenFile("saved\\big.txt", 2, FileMode::Input);
  for (int i = -400; i < 400; ++i) ASSERT_EQ(files.ReadIntegerItem(2), i * 81) << i;
  files.CloseFile(2);
}

TEST_F(FilesTest, OutputThenCloseLeavesAnEmptyFile) {
  WriteText(Saved("2.gsv"), " 1 \r\n");
  files.OpenFile("saved\\2.gsv", 1, FileMode::Output);
  files.CloseFile(1);
  EXPECT_EQ(ReadAll(Saved("2.gsv")), "");
  // The close must put an empty file in place even though nothing was printed, and leave no
  // temporary file next to it.
  EXPECT_EQ(EntryNames(dir.path() / "saved"), std::vector<std::string>{"2.gsv"});
}

TEST_F(FilesTest, SavedFileTakesItsPlaceOnlyAtClose) {
  WriteText(Saved("3.gsv"), "old game\r\n");
  files.OpenFile("saved\\3.gsv", 1, FileMode::Output);
  for (int i = 0; i < 200; ++i) files.PrintToFile(1, std::string_view("new game line"));  // past 512 bytes
  // Each line is 13 characters plus CR LF, so 200 lines make 3,000 bytes, more than the buffer
  // holds. Even so, readers of the real name must still see the old contents.
  EXPECT_EQ(ReadAll(Saved("3.gsv")), "old game\r\n");
  files.CloseFile(1);
  EXPECT_EQ(ReadAll(Saved("3.gsv")).substr(0, 15), "new game line\r\n");
  EXPECT_EQ(EntryNames(dir.path() / "saved"), std::vector<std::string>{"3.gsv"});
}

TEST_F(FilesTest, AFailedSaveKeepsTheOldGame) {
  WriteText(Saved("4.gsv"), "old game\r\n");
  files.OpenFile("saved\\4.gsv", 1, FileMode::Output);
  // Nothing existed under this name, so abandoning it must leave no entry at all, not an empty
  // file.
  files.OpenFile("saved\\5.gsv", 3, FileMode::Output);  // a new slot
  for (int i = 0; i < 200; ++i) files.PrintToFile(1, std::string_view("half-written"));
  files.PrintToFile(3, std::string_view("half-written"));
  files.AbandonAll();  // what the error report does
  EXPECT_EQ(ReadAll(Saved("4.gsv")), "old game\r\n");
  EXPECT_EQ(EntryNames(dir.path() / "saved"), std::vector<std::string>{"4.gsv"});
  // Abandoning also frees the channels, so channel 1 now counts as closed.
  EXPECT_EQ(RaisedCode([&] { files.PrintToFile(1, int16_t{1}); }), kBadFileNameOrNumber);
}

TEST_F(FilesTest, ProgramEndCommitsAndDestructionAbandons) {
  WriteText(Saved("1.gsv"), "old\r\n");
  WriteText(Saved("2.gsv"), "old\r\n");
  files.OpenFile("saved\\1.gsv", 1, FileMode::Output);
  files.PrintToFile(1, int16_t{1});
  files.CloseAll();
  EXPECT_EQ(ReadAll(Saved("1.gsv")), " 1 \r\n");
  {
    // Has channels of its own, so channel 1 is free here. It is destroyed at the end of the block
    // with the output still open, and that must not commit it.
    Files other(hardware, dir.path());
    other.OpenFile("saved\\2.gsv", 1, FileMode::Output);
    other.PrintToFile(1, int16_t{2});
  }
  EXPECT_EQ(ReadAll(Saved("2.gsv")), "old\r\n");
  EXPECT_EQ(EntryNames(dir.path() / "saved"), (std::vector<std::string>{"1.gsv", "2.gsv"}));
}

// Printing to an input channel is a bad mode, but reading from an output channel reports the end
// of the file. Closing a channel that is not open is harmless, yet channel 0 is refused even for a
// close.
TEST_F(FilesTest, ChannelRules) {
  WriteText(Saved("1.gsv"), " 1 \r\n");
  WriteText(dir.path() / "maps" / "main1.map", "1\r\n");
  // Channel 1 reading 1.gsv and channel 2 writing new.gsv are the state the table relies on. The
  // cases run in order on the same Files, so one that succeeds changes what later ones see.
  files.OpenFile("saved\\1.gsv", 1, FileMode::Input);
  files.OpenFile("saved\\new.gsv", 2, FileMode::Output);
  const struct {
    const char* name;
    std::function<void()> action;
    int error;
  } cases[] = {
      {"channel 0", [&] { files.OpenFile("maps\\main1.map", 0, FileMode::Input); }, kBadFileNameOrNumber},
      {"channel 256", [&] { files.OpenFile("maps\\main1.map", 256, FileMode::Input); }, kBadFileNameOrNumber},
      {"open channel", [&] { files.OpenFile("maps\\main1.map", 1, FileMode::Input); }, kFileAlreadyOpen},
      {"output of a file open elsewhere", [&] { files.OpenFile("SAVED\\1.GSV", 3, FileMode::Output); },
       kFileAlreadyOpen},
      {"input of a file being written", [&] { files.OpenFile("saved\\NEW.gsv", 3, FileMode::Input); },
       kFileAlreadyOpen},
      {"second reader", [&] { files.OpenFile("saved\\1.gsv", 255, FileMode::Input); }, 0},
      {"bad mode", [&] { files.OpenFile("saved\\1.gsv", 4, static_cast<FileMode>(8)); }, kBadFileMode},
      {"print to input", [&] { files.PrintToFile(1, int16_t{1}); }, kBadFileMode},
      {"print to closed", [&] { files.PrintToFile(9, std::string_view("x")); }, kBadFileNameOrNumber},
      {"print to 300", [&] { files.PrintToFile(300, int16_t{1}); }, kBadFileNameOrNumber},
      {"read output", [&] { files.ReadIntegerItem(2); }, kInputPastEndOfFile},
      {"read closed", [&] { files.ReadTextItem(9); }, kBadFileNameOrNumber},
      {"close closed", [&] { files.CloseFile(9); }, 0},
      {"close 0", [&] { files.CloseFile(0); }, kBadFileNameOrNumber},
      {"missing file", [&] { files.OpenFile("saved\\9.gsv", 4, FileMode::Input); }, kFileNotFound},
      {"missing directory", [&] { files.OpenFile("save\\1.gsv", 4, FileMode::Input); }, kPathNotFound},
      {"missing directory for output", [&] { files.OpenFile("nothere\\1.gsv", 4, FileMode::Output); }, kPathNotFound},
      {"directory as input", [&] { files.OpenFile("saved", 4, FileMode::Input); }, kPathFileAccessError},
      {"directory as output", [&] { files.OpenFile("MAPS", 4, FileMode::Output); }, kPathFileAccessError},
      {"no file name", [&] { files.OpenFile("saved\\", 4, FileMode::Output); }, kPathFileAccessError},
  };
  for (const auto& c : cases) EXPECT_EQ(RaisedCode(c.action), c.error) << c.name;
  // Channel 255 was opened by the "second reader" case. Both channels return the first item, so
  // each reader keeps its own position and the refused calls did not move channel 1.
  EXPECT_EQ(files.ReadIntegerItem(255), 1);
  EXPECT_EQ(files.ReadIntegerItem(1), 1);
}

TEST_F(FilesTest, OpenErrorsNameTheOpen) {
  auto error = RaisedError([&] { files.OpenFile("saved\\1.gsv", 1, FileMode::Input); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->ReportLine(), "File not found in module TILEENG  at address 1200:0020");
}

TEST_F(FilesTest, AccessDeniedIsPathFileAccessError) {
  WriteText(Saved("1.gsv"), "x\r\n");
  // Root passes over permission bits, so the open runs as an unprivileged user. The result leaves
  // the inner lambda through code, which it captures by reference.
  auto openRaises = [&](const char* name, FileMode mode) {
    int code = 0;
    testing::AsUnprivilegedUser([&] { code = RaisedCode([&] { files.OpenFile(name, 1, mode); }); });
    return code;
  };
  // Output to a read-only file must be refused at the open, although the new contents would take
  // its place only at the close.
  fs::permissions(Saved("1.gsv"), fs::perms::owner_read);
  EXPECT_EQ(openRaises("saved\\1.gsv", FileMode::Output), kPathFileAccessError);
  fs::permissions(Saved("1.gsv"), fs::perms::none);
  EXPECT_EQ(openRaises("saved\\1.gsv", FileMode::Input), kPathFileAccessError);
  // The directory can be listed and searched but not written, so the new file 2.gsv cannot be
  // created.
  fs::permissions(dir.path() / "saved", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(openRaises("saved\\2.gsv", FileMode::Output), kPathFileAccessError);
  // Removing entries needs write permission on their directory, so the rights are put back before
  // the test ends.
  fs::permissions(dir.path() / "saved", fs::perms::owner_all);
}

// A game with nowhere to keep its saves: every output file in "saved", by whatever path or
// case, is refused and reported; reading there and writing elsewhere go on as before.
TEST_F(FilesTest, RefusedOutputIsRefusedInThatDirectoryOnly) {
  WriteText(Saved("1.gsv"), "shipped");
  std::vector<std::string> reports;
  // The callback receives the same text as the exception's hostDetail, once for each refused open.
  files.RefuseOutput("saved", "no folder for saved games", [&](const std::string& why) { reports.push_back(why); });
  for (const char* name : {"saved\\1.gsv", "SAVED\\2.GSV", "\\saved\\3.gsv"}) {
    SCOPED_TRACE(name);
    auto error = RaisedError([&] { files.OpenFile(name, 1, FileMode::Output); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), kPermissionDenied);
    // The detail repeats the path as the caller wrote it, with its case and leading separator, and
    // not the resolved host path.
    EXPECT_EQ(error->hostDetail(), std::string(name) + ": no folder for saved games");
  }
  files.ChangeDirectory("saved");
  // A bare name is refused as well, since it resolves to saved from here: the directory reached
  // decides, not the text of the path.
  EXPECT_EQ(RaisedCode([&] { files.OpenFile("4.gsv", 1, FileMode::Output); }), kPermissionDenied);
  EXPECT_EQ(reports, (std::vector<std::string>{
                         "saved\\1.gsv: no folder for saved games", "SAVED\\2.GSV: no folder for saved games",
                         "\\saved\\3.gsv: no folder for saved games", "4.gsv: no folder for saved games"}));
  EXPECT_EQ(EntryNames(dir.path() / "saved"), std::vector<std::string>{"1.gsv"}) << "nothing was written";
  files.OpenFile("1.gsv", 1, FileMode::Input);
  EXPECT_EQ(files.ReadTextItem(1), "shipped");
  files.CloseFile(1);
  files.ChangeDirectory("..");
  files.OpenFile("other.txt", 2, FileMode::Output);
  files.CloseFile(2);
  EXPECT_TRUE(fs::exists(dir.path() / "other.txt"));
}

TEST(HostFile, HostErrorsMapToRunTimeErrors) {
  // The action matters as much as the error. ENOENT means a missing file when reading but a
  // missing path when writing, and ENOSPC gives kTooManyFiles at an open but kDiskFull at a write.
  const struct {
    HostAction action;
    int error;
    int code;
  } cases[] = {
      {HostAction::OpenForReading, ENOENT, kFileNotFound},
      {HostAction::OpenForWriting, ENOENT, kPathNotFound},
      {HostAction::OpenForReading, EACCES, kPathFileAccessError},
      {HostAction::OpenForWriting, EROFS, kPathFileAccessError},
      {HostAction::OpenForWriting, EPERM, kPathFileAccessError},
      {HostAction::OpenForReading, EMFILE, kTooManyFiles},
      {HostAction::OpenForWriting, ENFILE, kTooManyFiles},
      {HostAction::OpenForWriting, ENOSPC, kTooManyFiles},
      {HostAction::Write, ENOSPC, kDiskFull},
      {HostAction::Write, EDQUOT, kDiskFull},
      {HostAction::Write, EIO, kDeviceIoError},
      {HostAction::Read, EIO, kDeviceIoError},
      {HostAction::OpenForReading, ETXTBSY, kPermissionDenied},
  };
  for (const auto& c : cases) EXPECT_EQ(HostErrorCode(c.action, c.error), c.code) << c.error;
}

}  // namespace
}  // namespace tileeng
