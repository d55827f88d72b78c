// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/error_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/locations.h"
#include "platform/platform.h"
#include "platform/runtime_error.h"
#include "support/fake_machine.h"
#include "support/game_fixture.h"

namespace tileeng {
namespace {

namespace fs = std::filesystem;
using testing::FakeMachine;
using testing::TempDir;

// Follows a failure from the place it is raised to the end of the program. RaiseRuntimeError
// throws a code with a location, ReportRuntimeError turns that into a report and an exit status,
// and FinishProgram handles the normal end, which can itself fail. The fixture's Report method
// runs the reporting step on a fixed error and captures its output. Time is simulated, so key
// presses are scheduled before the call that waits for them. Open output files are checked as
// well: a report leaves the old contents in place, while a normal end commits the new ones.
constexpr Micros kSecond = 1000000;

// Segment and offset are each printed as four upper-case hexadecimal digits with leading zeros,
// and the two spaces after the module name are part of the expected text.
TEST(RuntimeError, ReportLineNamesTheModuleAndTheAddress) {
  const struct {
    int code;
    Location where;
    const char* line;
  } cases[] = {
      {kFileNotFound, loc::kOpenFile, "File not found in module TILEENG  at address 1200:0020"},
      {kOverflow, loc::kRoundToInteger, "Overflow in module TILEENG  at address 1100:0010"},
      {kPathFileAccessError, {0xABCD, 0x00EF}, "Path/File access error in module TILEENG  at address ABCD:00EF"},
      {99, {0, 0}, "Unprintable error in module TILEENG  at address 0000:0000"},
  };
  for (const auto& c : cases) EXPECT_EQ(RuntimeError(c.code, c.where).ReportLine(), c.line);
}

TEST(RuntimeError, EveryCodeHasItsMessage) {
  // 0 and 64 stand for codes without a message of their own, which share one fallback text.
  const struct {
    int code;
    const char* message;
  } cases[] = {
      {5, "Illegal function call"},
      {6, "Overflow"},
      {7, "Out of memory"},
      {11, "Division by zero"},
      {14, "Out of string space"},
      {52, "Bad file name or number"},
      {53, "File not found"},
      {54, "Bad file mode"},
      {55, "File already open"},
      {57, "Device I/O error"},
      {61, "Disk full"},
      {62, "Input past end of file"},
      {67, "Too many files"},
      {70, "Permission denied"},
      {75, "Path/File access error"},
      {76, "Path not found"},
      {0, "Unprintable error"},
      {64, "Unprintable error"},
  };
  for (const auto& c : cases) EXPECT_STREQ(RuntimeErrorMessage(c.code), c.message) << c.code;
}

TEST(RuntimeError, RaiseThrowsTheCodeAndLocation) {
  try {
    RaiseRuntimeError(kDiskFull, loc::kCloseFile);
    FAIL() << "returned";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), kDiskFull);
    EXPECT_EQ(error.where().segment, 0x1200);
    EXPECT_EQ(error.where().offset, 0x0050);
    EXPECT_STREQ(error.what(), "Disk full");
  }
}

// Remembers what the report showed; can fail on purpose while it is shown.
class ReportMachine : public FakeMachine {
 public:
  using FakeMachine::FakeMachine;
  // Stores the line before raising, so the second error starts inside the report with the line
  // already recorded.
  void ShowFatalReport(const std::string& line) override {
    shownLine = line;
    if (failWhileShowing) RaiseRuntimeError(kDeviceIoError, loc::kOpenFile);
  }
  std::string shownLine;
  bool failWhileShowing = false;
};

struct ErrorReportTest : ::testing::Test {
  TempDir dir;
  Hardware hardware;
  ReportMachine machine{hardware};
  // Takes hardware, machine and the directory, so it has to be declared after all three.
  Platform platform{hardware, machine, dir.path()};
  const RuntimeError error{kFileNotFound, loc::kOpenFile};
  // Has to agree with error above: loc::kOpenFile prints as 1200:0020.
  const std::string line = "File not found in module TILEENG  at address 1200:0020";

  // Ends simulated time after 60 seconds, so a wait that no key finishes is cut off instead of
  // hanging the test.
  void SetUp() override { machine.endAt = 60 * kSecond; }

  // Runs the report, returning its status; standard error goes to `errorOutput`.
  int Report() {
    std::ostringstream err;
    int status = ReportRuntimeError(platform, error, LinesTo(err));
    errorOutput = err.str();
    return status;
  }
  // Rows count from 1 and are 8 pixels high, so row 6 covers y 40 to 47. One pixel of colour 15 is
  // enough to count as text.
  bool CellRowHasText(int row) const {
    for (int y = (row - 1) * 8; y < row * 8; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        if (hardware.screen[y * kScreenWidth + x] == 15) return true;
    return false;
  }
  std::string Contents(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string errorOutput;
};

TEST_F(ErrorReportTest, WithoutAPersonTheReportEndsAtOnce) {
  testing::WriteText(dir.path() / "saved" / "1.gsv", "old game\r\n");
  platform.files.OpenFile("saved\\1.gsv", 1, FileMode::Output);
  platform.files.PrintToFile(1, std::string_view("half a save"));
  EXPECT_EQ(Report(), 1);
  EXPECT_EQ(errorOutput, line + "\n");
  EXPECT_EQ(machine.shownLine, line);
  // The machine is not interactive here, so the report must not wait at all, not even for a
  // moment.
  EXPECT_EQ(machine.Now(), 0);
  EXPECT_EQ(machine.graphicsLeft, 0) << "never left a mode it was not in";
  EXPECT_EQ(Contents(dir.path() / "saved" / "1.gsv"), "old game\r\n");
  // A single entry shows that the abandoned output left no temporary file beside 1.gsv.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "saved"), fs::directory_iterator()), 1);
}

TEST_F(ErrorReportTest, APersonSeesTheReportAndEndsItWithANewKey) {
  machine.interactive = true;
  platform.display.SetGraphicsMode();
  platform.display.SetTextCursor(5, 10);
  // This key is already queued when the report starts and must not answer the prompt.
  hardware.keys.Press({'a', 0x1E});      // typed before the failure
  machine.PressAt(100000, {'b', 0x30});  // typed while the report is shown: thrown away
  machine.PressAt(2 * kSecond, {13, 0x1C});
  EXPECT_EQ(Report(), 1);
  // Ending no earlier than 2 seconds proves that neither the queued key nor the one at 0.1 seconds
  // was accepted.
  EXPECT_GE(machine.Now(), 2 * kSecond);
  EXPECT_EQ(errorOutput, line + "\nHit any key to return to system\n");
  EXPECT_EQ(machine.graphicsLeft, 1);
  EXPECT_FALSE(hardware.graphicsMode);
  EXPECT_TRUE(hardware.keys.Empty());
  // A new line below the cursor's row, the report (two rows), a blank row, the prompt.
  EXPECT_FALSE(CellRowHasText(5));
  EXPECT_TRUE(CellRowHasText(6));
  // The report has 54 characters and a row holds 320 / 8 = 40, so 14 of them run over into this
  // row.
  EXPECT_TRUE(CellRowHasText(7));
  EXPECT_FALSE(CellRowHasText(8));
  EXPECT_TRUE(CellRowHasText(9));
}

TEST_F(ErrorReportTest, TheWaitBeforeTheKeyLastsAMoment) {
  machine.interactive = true;
  // Falls in the opening pause, during which keys are thrown away. The key at 0.7 seconds must
  // count, so the pause has to end between the two.
  machine.PressAt(200000, {'b', 0x30});
  machine.PressAt(700000, {'c', 0x2E});
  EXPECT_EQ(Report(), 1);
  EXPECT_GE(machine.Now(), 700000);
  EXPECT_LT(machine.Now(), 800000);
}

TEST_F(ErrorReportTest, ClosingTheWindowEndsTheWait) {
  machine.interactive = true;
  machine.endAt = 3 * kSecond;  // no key ever comes; the window closes
  platform.display.SetGraphicsMode();
  EXPECT_EQ(Report(), 1);
  EXPECT_EQ(machine.graphicsLeft, 1);
}

TEST_F(ErrorReportTest, AFailureWhileReportingStillEndsTheProgram) {
  // The error raised from ShowFatalReport must not escape: the report still returns 1, drops the
  // open output and leaves graphics mode.
  machine.failWhileShowing = true;
  platform.display.SetGraphicsMode();
  testing::WriteText(dir.path() / "2.gsv", "old\r\n");
  platform.files.OpenFile("2.gsv", 2, FileMode::Output);
  EXPECT_EQ(Report(), 1);
  EXPECT_EQ(Contents(dir.path() / "2.gsv"), "old\r\n");
  EXPECT_EQ(machine.graphicsLeft, 1);
}

TEST_F(ErrorReportTest, ProgramEndCommitsTheFilesAndLeavesGraphicsMode) {
  platform.display.SetGraphicsMode();
  platform.files.OpenFile("out.txt", 1, FileMode::Output);
  platform.files.PrintToFile(1, int16_t{7});
  std::ostringstream err;
  EXPECT_EQ(FinishProgram(platform, LinesTo(err)), 0);
  EXPECT_EQ(Contents(dir.path() / "out.txt"), " 7 \r\n");
  EXPECT_EQ(machine.graphicsLeft, 1);
  EXPECT_TRUE(machine.shownLine.empty());
}

TEST_F(ErrorReportTest, ASaveThatCannotBeCompletedAtProgramEndIsReported) {
  fs::create_directories(dir.path() / "saved");
  platform.files.OpenFile("saved\\1.gsv", 1, FileMode::Output);
  // With the directory gone while the channel is open, the file has nowhere to go when the program
  // end commits it.
  fs::remove_all(dir.path() / "saved");
  std::ostringstream err;
  // The failure comes back as a status, not an exception. It arises at the close, so the report
  // shows 1200:0050, the address of loc::kCloseFile.
  EXPECT_EQ(FinishProgram(platform, LinesTo(err)), 1);
  // The report as the game prints it, then the host's side of it.
  EXPECT_EQ(err.str(), "Path not found in module TILEENG  at address 1200:0050\ntileeng: " +
                           (dir.path() / "saved" / "1.gsv").string() + ": cannot replace: No such file or directory\n");
}

}  // namespace
}  // namespace tileeng
