// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/window_module.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/scenario_support.h"

namespace tileeng {
namespace {

namespace fs = std::filesystem;

// Checks how the program finds, loads and accepts its window module, using the program and module
// from the build folder. WindowModuleCandidates gives the places to look, FindWindowModule tries
// them in order, LoadWindowModule opens a single file, and WindowModuleMismatch compares an entry
// with this program's own layout. Some tests copy the built files into temporary folders to
// control which candidates exist, and the last one runs the copied program as a process. The build
// folder must therefore hold both the program and the module.
const fs::path kBuildDir = TILEENG_BINARY_DIR;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Points XDG_CONFIG_HOME at `directory` for the life of the object.
class ConfigHome {
 public:
  explicit ConfigHome(const fs::path& directory) {
    // Copied into a string, because the pointer from getenv may stop being valid once setenv
    // changes the variable.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
    setenv("XDG_CONFIG_HOME", directory.c_str(), 1);
  }
  ~ConfigHome() {
    if (saved_) {
      setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
    } else {
      // The variable was not set before, so it is removed; setting it to an empty string would
      // leave a different environment.
      unsetenv("XDG_CONFIG_HOME");
    }
  }
  // A copy would restore the variable a second time, perhaps while another object still needs it
  // changed.
  ConfigHome(const ConfigHome&) = delete;
  ConfigHome& operator=(const ConfigHome&) = delete;

 private:
  // Empty if the variable was unset, which differs from set to an empty string.
  std::optional<std::string> saved_;
};

TEST(WindowModule, TheModuleBesideTheProgramHasAMatchingEntry) {
  // The first candidate is the one in the program's own directory.
  const fs::path beside = WindowModuleCandidates(kBuildDir).front();
  EXPECT_EQ(beside.parent_path(), kBuildDir);
  ASSERT_TRUE(fs::exists(beside)) << beside;
  auto found = FindWindowModule(kBuildDir);
  ASSERT_TRUE(found) << found.error().message;
  const WindowModuleEntry* entry = *found;
  EXPECT_EQ(WindowModuleMismatch(*entry), "");

  // The module's settings functions work on this program's WindowOptions.
  testing::TempDir config;
  // Declared after `config`, so it is destroyed first and the variable no longer names the folder
  // when that is deleted.
  ConfigHome home(config.path());
  WindowOptions saved;
  // Saving takes its values from `remembered`, while loading puts them into `settings`, as the
  // checks below show.
  saved.remembered.scale = 5;
  saved.remembered.fullscreen = true;
  ASSERT_TRUE(entry->saveWindowSettings(saved));
  EXPECT_TRUE(fs::exists(config.path() / "tileeng" / "settings.ini"));
  WindowOptions loaded;
  ASSERT_TRUE(entry->loadWindowSettings(loaded));
  EXPECT_EQ(loaded.settings.scale, 5);
  EXPECT_TRUE(loaded.settings.fullscreen);
  // squarePixels was never set before saving, so it must load as false.
  EXPECT_FALSE(loaded.settings.squarePixels);
}

// A program directory of its own, with the module put where the program would look.
class WindowModuleSearch : public ::testing::Test {
 protected:
  fs::path bin() const { return dir_.path() / "bin"; }
  fs::path candidate(std::size_t i) const { return WindowModuleCandidates(bin()).at(i); }
  // Copies the built module to `file`. copy_file throws if the target already exists, so a test
  // can place each candidate once.
  void Place(const fs::path& file) const {
    fs::create_directories(file.parent_path());
    fs::copy_file(WindowModuleCandidates(kBuildDir).front(), file);
  }

  testing::TempDir dir_;
};

TEST_F(WindowModuleSearch, TheInstalledModuleIsFoundOutsideTheProgramDirectory) {
  ASSERT_EQ(WindowModuleCandidates(bin()).size(), 2u);
  EXPECT_NE(candidate(1).parent_path(), bin());
  // Nothing is put at candidate 0, so the search has to go on past a missing file.
  Place(candidate(1));
  auto found = FindWindowModule(bin());
  EXPECT_TRUE(found) << found.error().message;
}

// With no file at either candidate, the single error lists both paths, each with its own reason.
TEST_F(WindowModuleSearch, NoModuleAnywhereNamesEveryPlaceLookedIn) {
  auto found = FindWindowModule(bin());
  ASSERT_FALSE(found);
  const std::string& error = found.error().message;
  EXPECT_TRUE(error.starts_with("cannot load the window module: ")) << error;
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(Contains(error, candidate(i).string() + ": cannot open shared object file")) << error;
  }
}

// A missing first candidate lets the search go on, but one that exists and fails to load ends it.
// The good module at candidate 1 is neither used nor mentioned.
TEST_F(WindowModuleSearch, ABrokenModuleBesideTheProgramIsReportedNotPassedOver) {
  testing::WriteText(candidate(0), "not a shared object");
  Place(candidate(1));
  auto found = FindWindowModule(bin());
  ASSERT_FALSE(found);
  const std::string& error = found.error().message;
  EXPECT_TRUE(Contains(error, candidate(0).string())) << error;
  EXPECT_FALSE(Contains(error, candidate(1).string())) << error;
}

TEST(WindowModule, FilesThatAreNoWindowModuleAreRefused) {
  testing::TempDir dir;
  const fs::path garbage = dir.path() / "garbage.so";
  testing::WriteText(garbage, "not a shared object at all, only some text");
  Dl_info info{};
  // dladdr gives the path of the library that contains dlsym. That is a real shared object, so
  // loading succeeds and the lookup of the entry is what fails.
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&dlsym), &info), 0);
  const fs::path library = info.dli_fname;  // a shared library, with no entry of ours

  struct Case {
    fs::path file;
    std::string message;
  };
  const Case cases[] = {
      {dir.path() / "missing" / "tileeng-window.so",
       "cannot load the window module: " + (dir.path() / "missing" / "tileeng-window.so").string() +
           ": cannot open shared object file"},
      {garbage, "cannot load the window module: " + garbage.string() + ": "},
      {library, "the window module " + library.string() + " has no entry tileeng_window_entry: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto loaded = LoadWindowModule(c.file);
    ASSERT_FALSE(loaded);
    // Compares just the beginning, since the rest is the system loader's own text and can differ
    // between systems.
    EXPECT_TRUE(loaded.error().message.starts_with(c.message)) << loaded.error().message;
  }
}

// Each case starts from an entry that matches this build and spoils one field, so the message can
// be tied to that field.
TEST(WindowModule, AnEntryFromAnotherBuildIsRefused) {
  struct Case {
    const char* what;
    void (*change)(WindowModuleEntry&);
    std::string message;  // empty: accepted
  };
  // The entry's number comes first and the program's second.
  const std::string nextInterface = "interface " + std::to_string(kWindowModuleInterface + 1) +
                                    " where this program has " + std::to_string(kWindowModuleInterface);
  const Case cases[] = {
      {"this build's", [](WindowModuleEntry&) {}, ""},
      {"next interface", [](WindowModuleEntry& e) { ++e.interface; }, nextInterface},
      {"other options", [](WindowModuleEntry& e) { e.optionsSize += 8; }, "window options size "},
      {"other hardware", [](WindowModuleEntry& e) { e.hardwareSize -= 8; }, "hardware size "},
      {"longer entry", [](WindowModuleEntry& e) { e.entrySize += 8; }, "entry size "},
      {"no machine", [](WindowModuleEntry& e) { e.makeWindowMachine = nullptr; }, "a function missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fields not named here keep their default values, and the first case shows that such an entry
    // is accepted. The lambdas serve to make the pointers non-null.
    WindowModuleEntry entry{.makeWindowMachine = [](Hardware&, WindowOptions) { return std::unique_ptr<Machine>(); },
                            .loadWindowSettings = [](WindowOptions&) { return Ok(); },
                            .saveWindowSettings = [](const WindowOptions&) { return Ok(); }};
    c.change(entry);
    const std::string mismatch = WindowModuleMismatch(entry);
    if (c.message.empty()) {
      EXPECT_EQ(mismatch, "");
    } else {
      EXPECT_TRUE(mismatch.starts_with(c.message)) << mismatch;
    }
  }
}

// The program without its module ends with a message and status 1 when asked for a window.
TEST(WindowModule, TheProgramWithoutItsModuleSaysSoAndEnds) {
  ASSERT_TRUE(fs::exists(kBuildDir / "tileeng"));
  testing::TempDir dir;
  fs::create_directories(dir.path() / "bin");
  // Copies the program alone, so its new directory has no module beside it.
  fs::copy_file(kBuildDir / "tileeng", dir.path() / "bin" / "tileeng");
  testing::MakeGameDirectory(dir.path() / "game", testing::GrassMap());
  const fs::path err = dir.path() / "err.txt";
  // Both display variables are removed so that no window can open on the machine running the
  // tests, and the configuration folder is moved so the user's own settings are not read. The
  // single quotes keep paths with spaces whole.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME='" + dir.path().string() + "' '" +
                              (dir.path() / "bin" / "tileeng").string() + "' --data '" +
                              (dir.path() / "game").string() + "' >/dev/null 2>'" + err.string() + "'";
  const int raw = std::system(command.c_str());
  // std::system returns a wait status, not the exit code. WEXITSTATUS has a meaning only after
  // WIFEXITED has confirmed a normal exit.
  ASSERT_TRUE(WIFEXITED(raw)) << raw;
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  const std::vector<uint8_t> bytes = testing::ReadFileBytes(err);
  const std::string message(bytes.begin(), bytes.end());
  EXPECT_TRUE(message.starts_with("tileeng: cannot start: cannot load the window module: " +
                                  (dir.path() / "bin" / "tileeng-window.so").string()))
      << message;
}

}  // namespace
}  // namespace tileeng
