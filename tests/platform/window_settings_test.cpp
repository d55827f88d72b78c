// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/window_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "support/game_fixture.h"

namespace tileeng {
namespace {

struct Settings {
  bool squarePixels;
  bool integerScaling;
  bool fullscreen;
  int scale;
  bool instantWipe;
  bool keyGuideShown;
  friend bool operator==(const Settings&, const Settings&) = default;
};

Settings SettingsOf(const WindowOptions& options) {
  return {options.squarePixels, options.integerScaling, options.fullscreen,
          options.scale,        options.instantWipe,    options.keyGuideShown};
}

TEST(WindowSettings, ParsesEveryKeyAndIgnoresWhatItDoesNotKnow) {
  WindowOptions options;
  ParseWindowSettings(
      "# comment\n"
      "aspect = square\r\n"
      "integer_scale=1\n"
      "no equals sign here\n"
      "colour=blue\n"
      "fullscreen=true\n"
      "wipe=instant\n"
      "scale=5\n"
      "key_guide_shown=1",
      options);
  EXPECT_EQ(SettingsOf(options), (Settings{true, true, true, 5, true, true}));
}

TEST(WindowSettings, BadValuesLeaveTheOptionAsItWas) {
  WindowOptions options;
  options.squarePixels = true;
  options.integerScaling = true;
  options.scale = 4;
  options.instantWipe = true;
  ParseWindowSettings(
      "aspect=16:9\ninteger_scale=maybe\nfullscreen=\nscale=0\nscale=3x\nscale=17\nwipe=1\nkey_guide_shown=2\n",
      options);
  EXPECT_EQ(SettingsOf(options), (Settings{true, true, false, 4, true, false}));
}

TEST(WindowSettings, FormattedSettingsReadBackTheSame) {
  WindowOptions written;
  written.squarePixels = true;
  written.integerScaling = false;
  written.fullscreen = true;
  written.scale = 2;
  written.instantWipe = true;
  written.keyGuideShown = true;
  WindowOptions read;
  read.integerScaling = true;
  ParseWindowSettings(FormatWindowSettings(written), read);
  EXPECT_EQ(SettingsOf(read), SettingsOf(written));
}

// Points XDG_CONFIG_HOME at a fresh directory for one test.
class WindowSettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
    setenv("XDG_CONFIG_HOME", directory_.c_str(), 1);
  }
  void TearDown() override {
    if (saved_) {
      setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
  }

  testing::TempDir temp_;
  const std::filesystem::path directory_ = temp_.path();
  std::optional<std::string> saved_;
};

TEST_F(WindowSettingsFileTest, SavedSettingsAreLoadedNextTime) {
  EXPECT_EQ(WindowSettingsFile(), directory_ / "tileeng" / "settings.ini");
  WindowOptions untouched;
  EXPECT_TRUE(LoadWindowSettings(untouched));  // no file yet: nothing changes
  EXPECT_EQ(untouched.scale, 3);

  WindowOptions saved;
  saved.scale = 4;
  saved.squarePixels = true;
  ASSERT_TRUE(SaveWindowSettings(saved));
  WindowOptions loaded;
  ASSERT_TRUE(LoadWindowSettings(loaded));
  EXPECT_EQ(SettingsOf(loaded), SettingsOf(saved));
}

TEST_F(WindowSettingsFileTest, AFileNoSettingsFileCouldBeIsRefusedAndChangesNothing) {
  const auto file = directory_ / "tileeng" / "settings.ini";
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
    EXPECT_EQ(options.scale, 3);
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
