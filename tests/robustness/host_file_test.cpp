// SPDX-License-Identifier: GPL-2.0-or-later
// Files of the host that are not what they should be: a FIFO or a device where the game
// expects a file, targets of shots and dumps that cannot take a file, a disk that fills, the
// leftovers of saves that were killed, scripts without end.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "app/options.h"
#include "bad_input_support.h"
#include "program_run.h"
#include "script/script.h"
#include "support/screen_text.h"

namespace tileeng {
namespace {

using testing::EndedWithReport;
namespace fs = std::filesystem;

// The names in `dir`, sorted.
std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A process id that no process has: a child that has ended and been waited for.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

class HostFile : public testing::BrokenGame {
 protected:
  fs::path saved(const std::string& name) const { return game() / "saved" / name; }
  // A headless run of the script file `script`, as it is.
  int RunFile(const fs::path& script, std::string* err = nullptr, std::string* out = nullptr) {
    Options options;
    options.headless = true;
    options.script = script;
    options.dataDirectory = game();
    std::ostringstream output, errors;
    const int status = RunGame(options, output, errors);
    if (err) *err = errors.str();
    if (out) *out = output.str();
    return status;
  }
};

TEST_F(HostFile, AFifoOrADeviceInPlaceOfAGameFileIsRefusedAtOnce) {
  const std::string toTheBattle = "key Right\nwait 3000\nkey Enter\nwait 5000\nstate\n";
  const fs::path dump = dir_.path() / "dialog.bin";
  // A slot dialog, the screen while its message shows, and the state after it.
  auto dialog = [&](const std::string& keys) {
    return keys + "wait 500\ndump " + dump.string() + "\nwait 1500\nstate\n";
  };
  struct Case {
    const char* what;
    fs::path file;  // below the game directory
    bool fifo;      // else a link to /dev/zero
    std::string script;
    const char* refusal;  // a slot's: the dialog's message, and the game goes on
  };
  const Case cases[] = {
      {"the map as a FIFO", fs::path("maps") / "main1.map", true, "state\n", nullptr},
      {"the map as /dev/zero", fs::path("maps") / "main1.map", false, "state\n", nullptr},
      {"an image as a FIFO", fs::path("Images") / "grass1.mdt", true, "state\n", nullptr},
      {"the palette file as /dev/zero", "zk.pal", false, "state\n", nullptr},
      {"the battle picture as a FIFO", fs::path("images") / "backgrnd" / "back01.nif", true, toTheBattle, nullptr},
      {"a slot to load as a FIFO", fs::path("saved") / "1.gsv", true, dialog("key l\nkey 1\n"),
       "Slot 1 cannot be read."},
      {"a slot to load as /dev/zero", fs::path("saved") / "1.gsv", false, dialog("key l\nkey 1\n"),
       "Slot 1 cannot be read."},
      {"a slot to save as a FIFO", fs::path("saved") / "2.gsv", true, dialog("key s\nkey 2\n"),
       "The game could not be saved."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(game());
    testing::MakeGameDirectory(game(), testing::GrassMap());
    const fs::path file = game() / c.file;
    fs::remove(file);
    if (c.fifo)
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    else
      fs::create_symlink("/dev/zero", file);
    testing::RunResult run = Run(c.script, ParseClock("12:00:00.35"));
    if (c.refusal) {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out, testing::ExpectedState(27, 30, 4, 1));
      const std::string refusal = c.refusal;
      EXPECT_EQ(testing::TextAt(testing::ReadFileBytes(dump), 2, 2, static_cast<int>(refusal.size())), refusal);
    } else {
      EXPECT_TRUE(EndedWithReport(run, "Path/File access error"));
      EXPECT_NE(run.err.find("\ntileeng: " + file.string() + ": not a regular file\n"), std::string::npos) << run.err;
    }
    EXPECT_EQ(fs::symlink_status(file).type(), c.fifo ? fs::file_type::fifo : fs::file_type::symlink);
  }
}

TEST_F(HostFile, AMissingGameFileIsNamedWithTheHostsReason) {
  struct Case {
    const char* what;
    fs::path file;       // below the game directory
    const char* linkTo;  // a dangling link in its place; nullptr: no file at all
    fs::path named;      // the host path the report names
  };
  const Case cases[] = {
      {"no palette file", "zk.pal", nullptr, "zk.pal"},
      {"the palette file a dangling link", "zk.pal", "gone.pal", "zk.pal"},
      {"an image a dangling link", fs::path("Images") / "grass1.mdt", "/nonexistent/grass1.mdt",
       fs::path("Images") / "grass1.mdt"},
      {"an image a dangling link in another case", fs::path("Images") / "GRASS1.MDT", "gone.mdt",
       fs::path("Images") / "grass1.mdt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(game());
    testing::MakeGameDirectory(game(), testing::GrassMap());
    fs::remove(game() / c.named);
    if (c.linkTo) fs::create_symlink(c.linkTo, game() / c.file);
    testing::RunResult run = Run("state\n");
    EXPECT_TRUE(EndedWithReport(run, "File not found"));
    const std::string hostLine = "tileeng: " + (game() / c.named).string() + ": No such file or directory\n";
    EXPECT_TRUE(run.err.ends_with("\n" + hostLine)) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
  }
}

TEST_F(HostFile, ControlBytesOfAGamePathAreEscapedInItsHostLine) {
  const fs::path odd = dir_.path() / "ga\x1B]0;me\n";
  fs::rename(game(), odd);
  fs::remove(odd / "zk.pal");
  testing::WriteText(dir_.path() / "script.txt", "state\n");
  Options options;
  options.headless = true;
  options.script = dir_.path() / "script.txt";
  options.dataDirectory = odd;
  std::ostringstream out, err;
  EXPECT_EQ(RunGame(options, out, err), 1);
  EXPECT_TRUE(err.str().ends_with("\ntileeng: " + dir_.path().string() +
                                  "/ga\\x1B]0;me\\x0A/zk.pal: No such file or directory\n"))
      << err.str();
}

TEST_F(HostFile, ShotsAndDumpsRefuseTargetsThatAreNoRegularFile) {
  const fs::path fifo = dir_.path() / "pipe.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path device = dir_.path() / "null.bin";
  fs::create_symlink("/dev/null", device);
  const fs::path directory = dir_.path() / "folder.png";
  fs::create_directories(directory);
  for (const std::string& command :
       {"shot " + fifo.string(), "dump " + device.string(), "shot " + directory.string()}) {
    SCOPED_TRACE(command);
    testing::RunResult run = Run("state\n" + command + "\nstate\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("script.txt:2: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(": not a regular file\n"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, testing::ExpectedState(27, 30, 4, 1)) << "the run ends at the command";
  }
  EXPECT_EQ(fs::symlink_status(fifo).type(), fs::file_type::fifo);
  EXPECT_EQ(fs::read_symlink(device), "/dev/null");
  EXPECT_TRUE(fs::is_empty(directory));
}

TEST_F(HostFile, AShotOrDumpThatFailsLeavesTheEarlierFileAndNothingElse) {
  fs::create_directories(dir_.path() / "out");
  const fs::path notes = dir_.path() / "out" / "notes.png";
  testing::WriteText(notes, "earlier");
  const fs::path dump = dir_.path() / "out" / "new.bin";
  for (const std::string& command : {"shot " + notes.string(), "dump " + dump.string()}) {
    SCOPED_TRACE(command);
    const fs::path script = dir_.path() / "script.txt";
    testing::WriteText(script, "state\n" + command + "\n");
    // The program itself, with files that may grow to 8 bytes (a full disk).
    testing::ProgramRun run = testing::RunProgram(
        testing::kGameProgram, {"--headless", "--script", script.string(), "--data", game().string()},
        testing::FileSizeLimit(8));
    EXPECT_EQ(run.status, 1) << run.err;
    const fs::path target = command[0] == 's' ? notes : dump;
    EXPECT_NE(run.err.find("script.txt:2: " + target.string() + ": cannot write: File too large\n"), std::string::npos)
        << run.err;
    EXPECT_EQ(Entries(dir_.path() / "out"), std::vector<std::string>{"notes.png"});
    std::vector<uint8_t> kept = testing::ReadFileBytes(notes);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "earlier");
  }
}

// The data tool itself, with files that may grow to 8 bytes: its output fails with its message
// and leaves nothing.
TEST_F(HostFile, TheDataToolOnAFullDiskSaysSo) {
  const fs::path out = dir_.path() / "out";
  fs::create_directories(out);
  testing::ProgramRun run = testing::RunProgram(testing::kDataToolProgram,
                                                {"pal2gpl", (game() / "zk.pal").string(), (out / "zk.gpl").string()},
                                                testing::FileSizeLimit(8));
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find((out / "zk.gpl").string() + ": cannot write: File too large\n"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::is_empty(out));
}

TEST_F(HostFile, OnlyUnlockedLeftoversOfSavesGoAtStart) {
  // Named as a save's temporary: whatever process id the name holds, only the lock tells.
  const std::string ofEndedWriter = ".1.gsv." + std::to_string(EndedProcess()) + "-0.tmp";
  const std::string ofThisProcess = ".3.GSV." + std::to_string(::getpid()) + "-3.tmp";
  const std::string locked = ".2.gsv.1-7.tmp";
  // A player's own files, and names no writer of the folder gives.
  const std::vector<std::string> kept = {".backup of slot 1.999999-1.tmp",
                                         ".notes.txt.12-0.tmp",
                                         ".6.gsv.12-0.tmp",
                                         ".1.gsv.12-x.tmp",
                                         ".1.gsv.-0.tmp",
                                         "unrelated.tmp",
                                         "1.gsv.12-0.tmp"};
  for (const std::string& name : {ofEndedWriter, ofThisProcess, locked}) testing::WriteText(saved(name), " 12 \r\n");
  for (const std::string& name : kept) testing::WriteText(saved(name), "x");
  fs::create_directory(saved(".4.gsv.12-0.tmp"));
  fs::create_symlink(saved("unrelated.tmp"), saved(".5.gsv.12-0.tmp"));
  // Another game still writing slot 2 holds its temporary locked.
  const int writer = ::open(saved(locked).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);
  testing::RunResult run = Run("state\n");
  ::close(writer);
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> expected = kept;
  expected.insert(expected.end(), {locked, ".4.gsv.12-0.tmp", ".5.gsv.12-0.tmp"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(game() / "saved"), expected);
  // A leftover is never taken for the slot it was written for.
  const fs::path dump = dir_.path() / "dialog.bin";
  run = Run("key l\nkey 2\nwait 500\ndump " + dump.string() + "\nwait 1500\nstate\n");
  EXPECT_EQ(run.out, testing::ExpectedState(27, 30, 4, 1)) << run.err;
  EXPECT_EQ(testing::TextAt(testing::ReadFileBytes(dump), 2, 2, 16), "Slot 2 is empty.");
  EXPECT_FALSE(fs::exists(saved(locked))) << "unlocked now, it goes at the next start";
}

TEST_F(HostFile, ScriptsThatAreTooLargeOrNoFileAreRefused) {
  const fs::path script = dir_.path() / "script.txt";
  testing::WriteText(script, std::string(kMaxScriptBytes, '#') + "\n");
  struct Case {
    fs::path file;
    std::string message;
  };
  const Case cases[] = {
      {script, script.string() + ": too large (more than 16777216 bytes)\n"},
      {"/dev/zero", "/dev/zero: too large (more than 16777216 bytes)\n"},
      {dir_.path(), dir_.path().string() + ": not a regular file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string err;
    EXPECT_EQ(RunFile(c.file, &err), 2);
    EXPECT_EQ(err, c.message);
  }
}

// A script may come through a pipe, as from `--script <(...)`: read to its end.
TEST_F(HostFile, AScriptThroughAPipeIsPlayed) {
  const fs::path fifo = dir_.path() / "script.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] { std::ofstream(fifo) << "key Left\nwait 100\nstate\n"; });
  std::string err, out;
  const int status = RunFile(fifo, &err, &out);
  writer.join();
  EXPECT_EQ(status, 0) << err;
  EXPECT_EQ(out, testing::ExpectedState(26, 30, 4, 2));
}

}  // namespace
}  // namespace tileeng
