// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "support/scenario_support.h"

namespace tileeng {
namespace {

namespace fs = std::filesystem;

// Gives each test a complete game directory of its own. The framework builds a new fixture per
// test, so one test may delete or damage files without affecting the next.
class FailureScenario : public ::testing::Test {
 protected:
  void SetUp() override { testing::MakeGameDirectory(game(), testing::GrassMap()); }
  fs::path game() const { return dir_.path() / "game"; }
  // Only builds the path; a test must write the file itself before using it as input.
  fs::path file(const char* name) const { return dir_.path() / name; }

  testing::TempDir dir_;
};

// Each case damages one thing in a good directory and expects status 1, the matching report on the
// error stream and no script output.
TEST_F(FailureScenario, BrokenGameDirectoriesEndThroughTheErrorReport) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> breakGame;
    const char* message;
    std::string hostFile;  // below the game directory, named with the reason; "": none
    const char* reason;
  };
  constexpr const char* kMissing = "No such file or directory";
  // Cutting guyr2m.mdt to 100 bytes leaves 93 body bytes, so 7 bytes come before the body. The
  // short map is the one case with no host file, so its report has no second line.
  const Case cases[] = {
      {"no maps", [](const fs::path& g) { fs::remove_all(g / "maps"); }, "Path not found", "maps", kMissing},
      {"no image", [](const fs::path& g) { fs::remove(g / "Images" / "tree1.mdt"); }, "File not found",
       "Images/tree1.mdt", kMissing},
      {"short image", [](const fs::path& g) { fs::resize_file(g / "Images" / "guyr2m.mdt", 100); }, "Bad file mode",
       "Images/guyr2m.mdt", "ends inside its body (93 of 260 bytes)"},
      {"short map", [](const fs::path& g) { testing::WriteText(g / "maps" / "main1.map", "60\r\n60\r\n1,1,1\r\n"); },
       "Input past end of file", "", ""},
      {"no palette", [](const fs::path& g) { fs::remove(g / "zk.pal"); }, "File not found", "zk.pal", kMissing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case left its damage behind, so the directory is rebuilt from nothing before
    // the next one is broken.
    fs::remove_all(game());
    testing::MakeGameDirectory(game(), testing::GrassMap());
    c.breakGame(game());
    auto run = testing::RunScript(game(), file("s.txt"), "state\n");
    EXPECT_EQ(run.status, 1);
    // Finding the text at position 0 makes this a prefix test; the address after it is left open.
    EXPECT_EQ(run.err.rfind(std::string(c.message) + " in module TILEENG  at address ", 0), 0u) << run.err;
    const std::string hostLine = "tileeng: " + (game() / c.hostFile).string() + ": " + c.reason + "\n";
    // Without a host file the report must be exactly one line; otherwise the line naming the file
    // must be the last.
    if (c.hostFile.empty())
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    else
      EXPECT_TRUE(run.err.ends_with("\n" + hostLine)) << run.err;
    EXPECT_EQ(run.out, "") << "the script never started";
  }
}

TEST_F(FailureScenario, AMalformedScriptIsRefusedBeforeTheGameStarts) {
  fs::remove_all(game() / "maps");  // the game would fail with status 1 if it started
  auto run = testing::RunScript(game(), file("bad.txt"), "key Right\n\nwait soon\nstate\n");
  // Status 2 rather than 1 shows that the script was rejected before the missing maps could
  // matter.
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            file("bad.txt").string() + ":3: wait must be a whole number of milliseconds, 0 or more, not 'soon'\n");
  EXPECT_EQ(run.out, "");
}

TEST_F(FailureScenario, AMissingGameDirectoryIsNamed) {
  // Calls RunGame directly, with the data directory pointing at a path that was never created.
  Options options;
  options.headless = true;
  options.script = file("s.txt");
  options.dataDirectory = dir_.path() / "nowhere";
  testing::WriteText(file("s.txt"), "state\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunGame(options, out, err), 1);
  // Only the path is required in the message, not its wording.
  EXPECT_NE(err.str().find((dir_.path() / "nowhere").string()), std::string::npos) << err.str();
}

TEST_F(FailureScenario, AScriptFileThatCannotBeWrittenEndsTheRun) {
  auto run = testing::RunScript(game(), file("s.txt"),
                                "state\nshot " + (dir_.path() / "no" / "x.png").string() + "\nstate\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(file("s.txt").string() + ":2: "), std::string::npos) << run.err;
  // Exactly one state: the first command had already printed, and the one after the failed shot
  // never ran. It is the starting position, as no key was pressed.
  EXPECT_EQ(run.out, testing::ExpectedState(27, 30, 4, 1));
}

// The built program, as a person or a test harness runs it.
struct ProgramRun {
  // Stays -1 unless the program exited normally, which matches none of the statuses the tests
  // expect.
  int status = -1;
  std::string err;
  std::string out;
};

// The environment text goes straight in front of the quoted program path, so it must end with a
// space. It can hold assignments or an env command.
ProgramRun RunProgram(const fs::path& workDir, const std::string& arguments, const std::string& environment = "") {
  const fs::path outFile = workDir / "stdout.txt", errFile = workDir / "stderr.txt";
  // Input comes from /dev/null, so the program cannot wait on the terminal that runs the tests.
  const std::string command = environment + "'" + TILEENG_BINARY_DIR + "/tileeng' " + arguments + " >'" +
                              outFile.string() + "' 2>'" + errFile.string() + "' </dev/null";
  int raw = std::system(command.c_str());
  ProgramRun run;
  // std::system returns a wait status, not the exit code; WEXITSTATUS has meaning only when
  // WIFEXITED is true.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  auto read = [](const fs::path& f) {
    auto bytes = testing::ReadFileBytes(f);
    return std::string(bytes.begin(), bytes.end());
  };
  // Every run in the same folder overwrites these two files, so their contents are copied into the
  // result before returning.
  run.out = read(outFile);
  run.err = read(errFile);
  return run;
}

// Runs the real program to check the exit codes a caller sees: 0 for a finished script, 2 for a
// bad script or option, 1 for a game that cannot start.
TEST_F(FailureScenario, TheProgramExitsWithTheStatusOfHowTheRunEnded) {
  ASSERT_TRUE(fs::exists(fs::path(TILEENG_BINARY_DIR) / "tileeng"));
  const std::string data = " --data '" + game().string() + "'";
  testing::WriteText(file("walk.txt"), "key Right\nwait 100\nstate\n");
  testing::WriteText(file("bad.txt"), "key Sideways\n");

  // The clock is pinned because the time decides the encounter roll, and a battle would disturb
  // the walk.
  ProgramRun walk = RunProgram(
      dir_.path(), "--headless --script '" + file("walk.txt").string() + "'" + data + " --clock 08:00:00.00");
  EXPECT_EQ(walk.status, 0) << walk.err;
  EXPECT_EQ(walk.out, testing::ExpectedState(28, 30, 3, 2));

  ProgramRun bad = RunProgram(dir_.path(), "--headless --script '" + file("bad.txt").string() + "'" + data);
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, file("bad.txt").string() + ":1: unknown key name 'Sideways'\n");

  ProgramRun usage = RunProgram(dir_.path(), "--headless --no-such-flag");
  EXPECT_EQ(usage.status, 2);
  EXPECT_NE(usage.err.find("Usage: tileeng"), std::string::npos) << usage.err;

  // Same walk without --data: the directory must come from TILEENG_DATA.
  ProgramRun fromEnvironment = RunProgram(dir_.path(), "--headless --script '" + file("walk.txt").string() + "'",
                                          "TILEENG_DATA='" + game().string() + "' ");
  EXPECT_EQ(fromEnvironment.status, 0) << fromEnvironment.err;
  EXPECT_EQ(fromEnvironment.out, testing::ExpectedState(28, 30, 3, 2));

  // Must stay last, since the runs above need the maps.
  fs::remove_all(game() / "maps");
  ProgramRun noMaps = RunProgram(dir_.path(), "--headless --script '" + file("walk.txt").string() + "'" + data);
  EXPECT_EQ(noMaps.status, 1);
  EXPECT_NE(noMaps.err.find("Path not found in module TILEENG  at address "), std::string::npos) << noMaps.err;
  EXPECT_EQ(noMaps.out, "");
}

#ifdef TILEENG_HAVE_WINDOW
TEST_F(FailureScenario, AWindowThatCannotOpenSaysSoAndEndsWithStatusOne) {
  // No --headless here, and env -u strips the display variables, so the result is the same on a
  // machine with a desktop.
  ProgramRun run = RunProgram(dir_.path(), "--data '" + game().string() + "'",
                              "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
  EXPECT_EQ(run.status, 1);
  // The end of the program's own messages (a library may say something before it).
  EXPECT_TRUE(
      run.err.ends_with("\ntileeng: cannot open a window: no display found (is DISPLAY or WAYLAND_DISPLAY set?)\n") ||
      run.err == "tileeng: cannot open a window: no display found (is DISPLAY or WAYLAND_DISPLAY set?)\n")
      << run.err;
  EXPECT_EQ(run.err.find(" in module TILEENG"), std::string::npos) << "no run-time error report: " << run.err;
}
#endif

// The game directory that the build makes next to the program, found without --data.
TEST_F(FailureScenario, TheBuiltGameStartsAndWalks) {
  // Skipped, not failed, when the build made no game directory.
  if (!fs::is_directory(fs::path(TILEENG_BINARY_DIR) / "game")) GTEST_SKIP() << "no built game directory";
  testing::WriteText(file("walk.txt"), "key Right\nwait 100\nstate\nkey Esc\nwait 10\nstate\n");
  // Its saved games belong in the user's data folder: here one of the test's own.
  ProgramRun run = RunProgram(dir_.path(), "--headless --script '" + file("walk.txt").string() + "'",
                              "XDG_DATA_HOME='" + file("data").string() + "' ");
  EXPECT_EQ(run.status, 0) << run.err;
  // The script never saves, so starting the game alone must create this folder.
  EXPECT_TRUE(fs::is_directory(file("data") / "tileeng" / "saved"));
  // Checks only the facing and the walk frame: this is the built game's own map, not the grass
  // fixture, so no position is assumed.
  EXPECT_NE(run.out.find("\"facing\":3,\"walkFrame\":2,"), std::string::npos) << run.out;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << "Esc ended the run";
}

}  // namespace
}  // namespace tileeng
