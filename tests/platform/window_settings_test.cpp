#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/window/window_settings.h"

namespace tileeng {
namespace {

struct Settings {
  bool squarePixels;
  bool integerScaling;
  bool fullscreen;
  int scale;
  friend bool operator==(const Settings&, const Settings&) = default;
};

Settings SettingsOf(const WindowOptions& options) {
  return {options.squarePixels, options.integerScaling, options.fullscreen, options.scale};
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
      "scale=5",
      options);
  EXPECT_EQ(SettingsOf(options), (Settings{true, true, true, 5}));
}

TEST(WindowSettings, BadValuesLeaveTheOptionAsItWas) {
  WindowOptions options;
  options.squarePixels = true;
  options.integerScaling = true;
  options.scale = 4;
  ParseWindowSettings("aspect=16:9\ninteger_scale=maybe\nfullscreen=\nscale=0\nscale=3x\nscale=17\n", options);
  EXPECT_EQ(SettingsOf(options), (Settings{true, true, false, 4}));
}

TEST(WindowSettings, FormattedSettingsReadBackTheSame) {
  WindowOptions written;
  written.squarePixels = true;
  written.integerScaling = false;
  written.fullscreen = true;
  written.scale = 2;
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
    directory_ = std::filesystem::temp_directory_path() /
                 ("tileeng-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::remove_all(directory_);
    setenv("XDG_CONFIG_HOME", directory_.c_str(), 1);
  }
  void TearDown() override {
    if (saved_) {
      setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    std::filesystem::remove_all(directory_);
  }

  std::filesystem::path directory_;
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

}  // namespace
}  // namespace tileeng
