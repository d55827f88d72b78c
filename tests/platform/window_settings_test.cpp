// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/window_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_fixture.h"
#include "window/settings_page_items.h"

namespace tileeng {
namespace {

TEST(WindowSettings, ParsesEveryKeyAndIgnoresWhatItDoesNotKnow) {
  WindowSettings settings;
  ParseWindowSettings(
      "# comment\n"
      "aspect = square\r\n"
      "integer_scale=1\n"
      "no equals sign here\n"
      "colour=blue\n"
      "fullscreen=true\n"
      "wipe=instant\n"
      "scale=5\n"
      "key_guide=always\n"
      "dead_zone=40\n"
      "key_guide_shown=1",
      settings);
  WindowSettings expected;
  expected.squarePixels = expected.integerScaling = expected.fullscreen = expected.instantWipe = true;
  expected.scale = 5;
  expected.keyGuideAtStart = expected.keyGuideShown = true;
  expected.deadZone = 40;
  EXPECT_EQ(settings, expected);
}

// An unusable value is named with its line and leaves the setting as it was (the default, or
// what an earlier line set).
TEST(WindowSettings, UnusableValuesAreNamedByLineAndChangeNothing) {
  WindowSettings settings;
  settings.scale = 4;
  std::vector<std::string> problems;
  ParseWindowSettings(
      "aspect=16:9\ninteger_scale=maybe\nfullscreen=\nscale=0\n# scale=99\nscale = 3x\r\nscale=17\nwipe=1\n"
      "key_guide=never\ndead_zone=4\ndead_zone=61\nkey_guide_shown=2\nunknown=99\n",
      settings, &problems);
  EXPECT_EQ(settings, [] {
    WindowSettings unchanged;
    unchanged.scale = 4;
    return unchanged;
  }());
  const std::vector<std::string> expected = {
      "settings.ini:1: aspect=16:9: not 4:3 or square",
      "settings.ini:2: integer_scale=maybe: not 0 or 1",
      "settings.ini:3: fullscreen=: not 0 or 1",
      "settings.ini:4: scale=0: not a whole number from 1 to 16",
      "settings.ini:6: scale=3x: not a whole number from 1 to 16",
      "settings.ini:7: scale=17: not a whole number from 1 to 16",
      "settings.ini:8: wipe=1: not paced or instant",
      "settings.ini:9: key_guide=never: not first or always",
      "settings.ini:10: dead_zone=4: not a whole number from 5 to 60",
      "settings.ini:11: dead_zone=61: not a whole number from 5 to 60",
      "settings.ini:12: key_guide_shown=2: not 0 or 1",
  };
  EXPECT_EQ(problems, expected);
}

// A write changes the values of the settings that changed, in the last line that sets each, and
// nothing else: comments, unknown keys, blank lines, spacing, line ends, a value written as
// "true" that still holds, an unusable value of a setting that did not change.
TEST(WindowSettings, WriteKeepsTheFileAsThePlayerWroteIt) {
  const std::string text =
      "# my settings\n"
      "\n"
      "scale = 2\r\n"
      "colour=blue\n"
      "integer_scale=true\n"
      "; aspect=square\n"
      "wipe=sideways\n"
      "scale=4   \n"
      "fullscreen=\n"
      "last line without a line end";
  WindowSettings settings;
  ParseWindowSettings(text, settings);
  EXPECT_EQ(WriteWindowSettings(text, settings), text) << "nothing changed: the same bytes";
  settings.scale = 6;
  settings.fullscreen = true;
  settings.deadZone = 30;
  std::string expected = text;
  expected.replace(expected.find("scale=4"), 7, "scale=6");
  expected.replace(expected.find("fullscreen="), 11, "fullscreen=1");
  expected += "\ndead_zone=30\n";  // the last line gets its line end, then the setting it lacked
  EXPECT_EQ(WriteWindowSettings(text, settings), expected);
  settings.instantWipe = true;  // the player's own choice replaces the unusable value
  EXPECT_NE(WriteWindowSettings(text, settings).find("\nwipe=instant\n"), std::string::npos);
}

TEST(WindowSettings, WrittenSettingsReadBackTheSame) {
  WindowSettings written;
  written.squarePixels = true;
  written.fullscreen = true;
  written.scale = 2;
  written.instantWipe = true;
  written.keyGuideAtStart = true;
  written.deadZone = 60;
  written.keyGuideShown = true;
  for (const std::string_view over : {"", "scale=9\nscale=x\naspect=4:3\n", "dead_zone=5"}) {
    WindowSettings read;
    ParseWindowSettings(WriteWindowSettings(over, written), read);
    EXPECT_EQ(read, written) << over;
  }
  EXPECT_EQ(WriteWindowSettings("", WindowSettings{}), "") << "the defaults need no file";
  WindowSettings shown;
  shown.keyGuideShown = true;
  EXPECT_EQ(WriteWindowSettings("", shown), "# tileeng window settings\nkey_guide_shown=1\n");
}

// The settings page shows the window's settings and gives back what it chose; a dead zone that
// settings.ini gives between the page's steps is among its choices.
TEST(WindowSettingsPage, ShowsTheSettingsAndGivesBackItsChoices) {
  WindowSettings settings;
  settings.scale = 16;
  settings.deadZone = 27;
  settings.keyGuideShown = true;
  SettingsPage page;
  page.Open(SettingsPageOf(settings));
  std::vector<std::string> shown;
  for (const PageSetting& line : page.Settings()) shown.push_back(line.label + " " + line.choices[line.chosen]);
  EXPECT_EQ(shown,
            (std::vector<std::string>{"Aspect 4:3", "Whole-pixel scaling off", "Full screen off", "Window scale 16x",
                                      "Battle wipe paced", "Key guide at start first", "Stick dead zone 27%"}));
  EXPECT_EQ(SettingsFromPage(page, settings), settings);
  for (int line = 0; line < 7; ++line) {
    page.Change(1);
    page.Select(1);
  }
  WindowSettings changed = settings;
  changed.squarePixels = changed.integerScaling = changed.fullscreen = true;
  changed.scale = 1;
  changed.instantWipe = changed.keyGuideAtStart = true;
  changed.deadZone = 30;
  EXPECT_EQ(SettingsFromPage(page, settings), changed);
}

// A change on the page reaches what settings.ini keeps only for the settings it changed.
TEST(WindowSettingsPage, OnlyTheChangedSettingsAreRemembered) {
  WindowSettings remembered;
  WindowSettings run = remembered;
  run.fullscreen = true;  // --fullscreen: this run's only
  WindowSettings changed = run;
  changed.deadZone = 40;
  CopyChangedSettings(run, changed, remembered);
  WindowSettings expected;
  expected.deadZone = 40;
  EXPECT_EQ(remembered, expected);
}

// Points XDG_CONFIG_HOME at a fresh directory for one test.
class WindowSettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
    setenv("XDG_CONFIG_HOME", directory_.path().c_str(), 1);
  }
  void TearDown() override {
    if (saved_) {
      setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
  }
  std::filesystem::path File() const { return directory_.path() / "tileeng" / "settings.ini"; }

  testing::TempDir directory_;
  std::optional<std::string> saved_;
};

TEST_F(WindowSettingsFileTest, SavedSettingsAreLoadedNextTime) {
  EXPECT_EQ(WindowSettingsFile(), File());
  WindowOptions untouched;
  EXPECT_TRUE(LoadWindowSettings(untouched));  // no file yet: nothing changes
  EXPECT_EQ(untouched.settings, WindowSettings{});

  WindowOptions saved;
  saved.remembered.scale = 4;
  saved.remembered.squarePixels = true;
  saved.settings.fullscreen = true;  // this run's only: not written
  ASSERT_TRUE(SaveWindowSettings(saved));
  WindowOptions loaded;
  ASSERT_TRUE(LoadWindowSettings(loaded));
  EXPECT_EQ(loaded.remembered, saved.remembered);
  EXPECT_EQ(loaded.settings, saved.remembered);
}

// An unusable value is named on standard error, used as the default for the run, and stays in
// the file through a later write of another setting; a comment the player wrote stays too.
TEST_F(WindowSettingsFileTest, UnusableValuesAreNamedAndKeptThroughAWrite) {
  std::filesystem::create_directories(File().parent_path());
  std::ofstream(File()) << "# mine\nscale=99\naspect=wide\n";
  std::ostringstream err;
  WindowOptions options;
  options.err = &err;
  ASSERT_TRUE(LoadWindowSettings(options));
  EXPECT_EQ(err.str(),
            "tileeng: settings.ini:2: scale=99: not a whole number from 1 to 16; the default is used\n"
            "tileeng: settings.ini:3: aspect=wide: not 4:3 or square; the default is used\n");
  EXPECT_EQ(options.settings, WindowSettings{});
  options.remembered.keyGuideShown = true;
  ASSERT_TRUE(SaveWindowSettings(options));
  std::ifstream in(File());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "# mine\nscale=99\naspect=wide\nkey_guide_shown=1\n");
}

TEST_F(WindowSettingsFileTest, AFileNoSettingsFileCouldBeIsRefusedAndChangesNothing) {
  const auto file = File();
  std::filesystem::create_directories(file.parent_path());
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string message;
  };
  const Case cases[] = {
      {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); },
       file.string() + ": not a regular file"},
      {"a file larger than any settings",
       [&] { std::ofstream(file) << "scale=5\n"
                                 << std::string(kMaxWindowSettingsBytes, '#'); },
       file.string() + ": too large (more than 65536 bytes)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(file);
    c.make();
    WindowOptions options;
    Status loaded = LoadWindowSettings(options);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().message, c.message);
    EXPECT_EQ(options.settings, WindowSettings{});
  }
  // A save refuses the link too: it names a device.
  std::filesystem::remove(file);
  std::filesystem::create_symlink("/dev/zero", file);
  WindowOptions options;
  Status saved = SaveWindowSettings(options);
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error().message, file.string() + ": not a regular file");
}

}  // namespace
}  // namespace tileeng
