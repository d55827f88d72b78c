// SPDX-License-Identifier: GPL-2.0-or-later
// Broken saved games, and saves that the file system refuses: each load gives the game the
// file describes or is refused with a message while the game goes on unchanged, and a failed
// save keeps the game that was in the slot.
#include <unistd.h>

#include <algorithm>

#include "bad_input_support.h"
#include "program_run.h"
#include "support/screen_text.h"
#include "support/unprivileged.h"

namespace tileeng {
namespace {

using testing::EndedWithReport;
namespace fs = std::filesystem;

const std::vector<std::string> kNewGameLines = {" 27 ",  " 30 ", " 4 ",           " 12 ",  " 3 ",
                                                " 200 ", " 0 ",  "Titanium Vest", "Sword", " 0 "};

// The lines of a new game with line `line` (from 1) replaced by `text`.
std::vector<std::string> NewGameWith(size_t line, std::string text) {
  std::vector<std::string> lines = kNewGameLines;
  lines.at(line - 1) = std::move(text);
  return lines;
}

std::string SaveText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

struct LoadCase {
  const char* what;
  std::string file;
  const char* readerError;  // why it is refused (what the item reader stops at); nullptr when it loads
  std::string stateHas;     // for a file that loads: part of the state line after the load
};

std::vector<LoadCase> LoadCases() {
  const std::string longName(100000, 'x');
  return {
      {"nine lines", SaveText({kNewGameLines.begin(), kNewGameLines.end() - 1}), "Input past end of file", ""},
      {"an empty file", "", "Input past end of file", ""},
      {"Ctrl-Z after line 5",
       SaveText({kNewGameLines.begin(), kNewGameLines.begin() + 5}) + "\x1a" +
           SaveText({kNewGameLines.begin() + 5, kNewGameLines.end()}),
       "Input past end of file", ""},
      {"hit points of 40,000", SaveText(NewGameWith(4, " 40000 ")), "Overflow", ""},
      {"hit points of -32,769", SaveText(NewGameWith(4, "-32769 ")), "Overflow", ""},
      {"a 100,000-character armour name", SaveText(NewGameWith(8, longName)), "Out of string space", ""},
      {"a 100,000-digit viewX", SaveText(NewGameWith(1, std::string(100000, '1'))), "Out of string space", ""},
      {"a 32,768-character armour name", SaveText(NewGameWith(8, std::string(32768, 'x'))), "Out of string space", ""},
      {"a 32,767-character armour name", SaveText(NewGameWith(8, std::string(32767, 'x'))), nullptr,
       "\"armorName\":\"xxxxxxxx"},
      {"an armour name in quotes with a comma", SaveText(NewGameWith(8, "\"Iron, Vest\"")), nullptr,
       "\"weaponName\":\"Sword\",\"armorName\":\"Iron, Vest\","},
      {"a quote inside a name stays", SaveText(NewGameWith(8, "Iron \"Vest\"")), nullptr,
       "\"armorName\":\"Iron \\\"Vest\\\"\","},
      {"a comma without quotes splits the name and shifts the rest", SaveText(NewGameWith(8, "Iron, Vest")), nullptr,
       "\"weaponName\":\"Vest\",\"armorName\":\"Iron\","},
      {"a quote that is never closed", SaveText(NewGameWith(8, "\"Iron Vest")), "Input past end of file", ""},
      {"ten blank lines: zeros and empty names", SaveText(std::vector<std::string>(10, "  ")), nullptr,
       "{\"hp\":0,\"mp\":0,\"novecks\":0,\"weaponName\":\"\",\"armorName\":\"\",\"experience\":0,\"viewX\":0,"
       "\"viewY\":0,\"facing\":0,"},
      {"a position far outside the map", SaveText({"32767", "-32768", "1", "1", "1", "1", "1", "a", "b", "0"}),
       "an origin off the map", ""},
      {"a position at the map's far corner and facing 9",
       SaveText({"81", "89", "9", "1", "1", "1", "1", "a", "b", "0"}), nullptr,
       "\"viewX\":81,\"viewY\":89,\"facing\":9,"},
      {"numbers in other forms", SaveText({"&H1B", "3E1", "2.5", "+12", "3%", "2D2", "0", "x", "y", "junk"}), nullptr,
       "\"hp\":12,\"mp\":3,\"novecks\":200,\"weaponName\":\"y\",\"armorName\":\"x\",\"experience\":0,\"viewX\":27,"
       "\"viewY\":30,\"facing\":2,"},
  };
}

class SavedGameFile : public testing::BrokenGame {
 protected:
  fs::path slot(int digit) const { return game() / "saved" / (std::to_string(digit) + ".gsv"); }
  // Opens a slot dialog with `keys`, dumps the screen while its last message shows, then
  // prints the state after it and after a step up and one left.
  testing::RunResult RunDialog(const std::string& keys) {
    return Run(keys + "wait 500\ndump " + Dump().string() + "\nwait 1500\nstate\nkey Up\nkey Left\nwait 100\nstate\n");
  }
  fs::path Dump() const { return dir_.path() / "dialog.bin"; }
  std::string DialogLine() const { return testing::TextAt(testing::ReadFileBytes(Dump()), 2, 2, 25); }
};

// The game goes on as it was: the new game's state, then the step left.
void ExpectGameWentOnUnchanged(const testing::RunResult& run) {
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, testing::ExpectedState(27, 30, 4, 1) + testing::ExpectedState(26, 29, 4, 1));
}

TEST_F(SavedGameFile, EachLoadsWhatItSaysOrIsRefusedWithTheGameUnchanged) {
  for (const LoadCase& c : LoadCases()) {
    SCOPED_TRACE(c.what);
    testing::WriteText(slot(1), c.file);
    // The steps after the load read the cells around wherever it put the hero.
    testing::RunResult run = RunDialog("key l\nkey 1\n");
    if (c.readerError) {
      ExpectGameWentOnUnchanged(run);
      EXPECT_EQ(DialogLine(), "Slot 1 cannot be read.   ");
    } else {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(DialogLine(), "Loading...               ");
      const std::string loaded = run.out.substr(0, run.out.find('\n'));
      EXPECT_NE(loaded.find(c.stateHas), std::string::npos) << loaded.substr(0, 300);
      EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << "the game went on after the load";
    }
  }
}

TEST_F(SavedGameFile, ASlotThatIsADirectoryCannotBeLoadedOrSaved) {
  fs::create_directories(slot(2));
  testing::RunResult load = RunDialog("key l\nkey 2\n");
  ExpectGameWentOnUnchanged(load);
  EXPECT_EQ(DialogLine(), "Slot 2 cannot be read.   ");
  testing::RunResult save = RunDialog("key s\nkey 2\n");
  ExpectGameWentOnUnchanged(save);
  EXPECT_EQ(DialogLine(), "The game could not be sav");
  EXPECT_TRUE(fs::is_directory(slot(2)));
}

TEST_F(SavedGameFile, WithoutTheSavedDirectoryNeitherDialogOpens) {
  fs::remove_all(game() / "saved");
  EXPECT_TRUE(EndedWithReport(Run("key s\nkey 1\nwait 2000\nstate\n"), "Path not found"));
  EXPECT_TRUE(EndedWithReport(Run("key l\nkey 1\nwait 2000\nstate\n"), "Path not found"));
  testing::WriteText(game() / "saved", "a file, not a directory");
  EXPECT_TRUE(EndedWithReport(Run("key s\nkey 1\nwait 2000\nstate\n"), "Path not found"));
}

// A save that the file system refuses part way: the game goes on, and the earlier game is still
// in its slot with nothing left beside it.
class RefusedSave : public SavedGameFile {
 protected:
  void SetUp() override {
    SavedGameFile::SetUp();
    testing::WriteText(slot(3), earlier_);
    testing::WriteText(script(), "key Right\nwait 100\nkey s\nkey 3\nwait 2000\nstate\n");
  }
  fs::path script() const { return dir_.path() / "save.txt"; }
  testing::RunResult Save() {
    Options options;
    options.headless = true;
    options.script = script();
    options.dataDirectory = game();
    std::ostringstream out, err;
    testing::RunResult run;
    run.status = RunGame(options, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
  }
  // The state after the step right, printed after the failed save's message.
  static void ExpectGameWentOn(const testing::RunResult& run) {
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, testing::ExpectedState(28, 30, 3, 2));
  }
  void ExpectEarlierGameKept() {
    std::vector<uint8_t> kept = testing::ReadFileBytes(slot(3));
    EXPECT_EQ(std::string(kept.begin(), kept.end()), earlier_);
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(game() / "saved")) entries += entry.exists() ? 1 : 0;
    EXPECT_EQ(entries, 1u) << "no temporary file is left";
  }

  const std::string earlier_ = SaveText(NewGameWith(1, " 40 "));
};

TEST_F(RefusedSave, AReadOnlySavedDirectory) {
  fs::permissions(game() / "saved", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  testing::RunResult run;
  testing::AsUnprivilegedUser([&] { run = Save(); });
  ExpectGameWentOn(run);
  ExpectEarlierGameKept();
}

TEST_F(RefusedSave, ADiskThatFillsDuringTheSave) {
  // The program itself, with files that may grow to 8 bytes: a write past that fails (EFBIG)
  // as on a full disk, and the signal the limit raises must not end the game.
  testing::ProgramRun ran = testing::RunProgram(
      testing::kGameProgram, {"--headless", "--script", script().string(), "--data", game().string()},
      testing::FileSizeLimit(8));
  testing::RunResult run;
  run.status = ran.status;
  run.out = ran.out;
  run.err = ran.err;
  ExpectGameWentOn(run);
  ExpectEarlierGameKept();
}

TEST_F(RefusedSave, TheSameSaveWithRoomSucceeds) {
  testing::RunResult run = Save();
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<uint8_t> saved = testing::ReadFileBytes(slot(3));
  std::vector<std::string> lines = NewGameWith(1, " 28 ");  // one step right
  lines[2] = " 3 ";
  EXPECT_EQ(std::string(saved.begin(), saved.end()), SaveText(lines));
}

}  // namespace
}  // namespace tileeng
