// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/game_fixture.h"
#include "window/leftover_files.h"
#include "window/screenshot.h"

namespace tileeng {
namespace {

// A fixed time, so that the expected names can be written out in full. tm counts years from 1900
// and months from 0, but days from 1.
std::tm SomeMoment() {
  std::tm moment{};
  moment.tm_year = 2026 - 1900;
  moment.tm_mon = 0;  // January
  moment.tm_mday = 5;
  moment.tm_hour = 7;
  moment.tm_min = 8;
  moment.tm_sec = 9;
  return moment;
}

// Date and time are padded with zeros to a fixed width; the number at the end is not.
TEST(WindowScreenshot, NamesCarryDateTimeAndANumber) {
  EXPECT_EQ(ScreenshotFileName(SomeMoment(), 1), "tileeng-20260105-070809-1.png");
  EXPECT_EQ(ScreenshotFileName(SomeMoment(), 12), "tileeng-20260105-070809-12.png");
}

TEST(WindowScreenshot, TakenNamesAreSkipped) {
  testing::TempDir temp;
  const std::filesystem::path& directory = temp.path();
  EXPECT_EQ(NextScreenshotPath(directory, SomeMoment()).filename(), "tileeng-20260105-070809-1.png");
  // The unnamed stream is closed at the end of its statement, so the file is there before the next
  // name is asked for.
  std::ofstream(directory / "tileeng-20260105-070809-1.png") << "taken";
  std::ofstream(directory / "tileeng-20260105-070809-2.png") << "taken";
  EXPECT_EQ(NextScreenshotPath(directory, SomeMoment()).filename(), "tileeng-20260105-070809-3.png");
}

// Each refused name breaks one part of the form: no number, a date of seven digits, a letter in
// the time, an upper-case extension, another prefix, or a wrong separator. The number may have
// more than one digit.
TEST(WindowScreenshot, NamesOfThatFormAreKnown) {
  const std::pair<const char*, bool> cases[] = {
      {"tileeng-20260105-070809-1.png", true},  {"tileeng-20260105-070809-123.png", true},
      {"tileeng-20260105-070809-.png", false},  {"tileeng-2026010-070809-1.png", false},
      {"tileeng-20260105-07080x-1.png", false}, {"tileeng-20260105-070809-1.PNG", false},
      {"holiday-20260105-070809-1.png", false}, {"tileeng-20260105_070809-1.png", false},
  };
  for (const auto& [name, known] : cases) EXPECT_EQ(IsScreenshotFileName(name), known) << name;
}

// An environment variable set for the life of the object.
class ScopedVariable {
 public:
  // The old value is copied before setenv, which may invalidate the pointer from getenv. The name
  // is kept only as a pointer, so it must outlive the object, as a string literal does.
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    // A variable that was not set before is removed again, not left behind as an empty one.
    if (saved_)
      setenv(name_, saved_->c_str(), 1);
    else
      unsetenv(name_);
  }
  // A copy would restore the variable a second time, perhaps over a newer value.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

std::vector<std::string> EntryNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  // Directory order is unspecified; sorting allows a plain comparison with lists that are written
  // in sorted order.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WindowLeftovers, OnlyTheTemporariesOfSettingsAndScreenshotsGo) {
  testing::TempDir temp;
  // Both variables must point into the temporary directory before the removal runs, or it would
  // work on the player's own files. They are declared after `temp`, so they are restored before it
  // goes.
  ScopedVariable config("XDG_CONFIG_HOME", (temp.path() / "config").string());
  ScopedVariable data("XDG_DATA_HOME", (temp.path() / "data").string());
  const std::filesystem::path settings = temp.path() / "config" / "tileeng";
  const std::filesystem::path shots = temp.path() / "data" / "tileeng" / "screenshots";
  // Near misses that must stay: temporaries of other files, and a name without the leading dot.
  // Keep both lists sorted, since EntryNames returns sorted names.
  const std::vector<std::string> settingsKept = {".gamecontrollerdb.txt.12-0.tmp", ".settings.ini.bak.12-0.tmp",
                                                 "settings.ini", "settings.ini.12-0.tmp"};
  const std::vector<std::string> shotsKept = {".holiday.png.12-0.tmp", ".tileeng-x.png.12-0.tmp",
                                              "tileeng-20260105-070809-1.png"};
  for (const std::string& name : settingsKept) testing::WriteText(settings / name, "x");
  for (const std::string& name : shotsKept) testing::WriteText(shots / name, "x");
  // Only these two may go: a dot, the exact name of a settings file or screenshot, then the
  // temporary ending.
  testing::WriteText(settings / ".settings.ini.12-0.tmp", "x");
  testing::WriteText(shots / ".tileeng-20260105-070809-2.png.12-0.tmp", "x");
  RemoveLeftoversOfWindowFiles();
  EXPECT_EQ(EntryNames(settings), settingsKept);
  EXPECT_EQ(EntryNames(shots), shotsKept);
}

}  // namespace
}  // namespace tileeng
