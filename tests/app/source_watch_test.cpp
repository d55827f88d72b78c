// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/source_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "support/game_fixture.h"

namespace tileeng {
namespace {

namespace fs = std::filesystem;

// Checks SourceWatch against real files in temporary folders. A watch takes its first look when it
// is built, and each Changed() call compares the folder with the look before and then becomes the
// base for the next call. The table makes one change per case between those two looks, while the
// second test covers a folder that disappears and one with more files than the limit.
TEST(SourceWatch, SeesASourceSavedAddedOrRemovedAndNothingElse) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> change;
    bool changed;
  };
  // Moves the time stamp by a full second and leaves the bytes alone, so the time is the one
  // difference and the file system's clock resolution does not matter.
  const auto later = [](const fs::path& file) {
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
  };
  const Case cases[] = {
      {"nothing", [](const fs::path&) {}, false},
      {"saved with the same size", [&](const fs::path& d) { later(d / "map.txt"); }, true},
      {"saved with another size", [](const fs::path& d) { testing::WriteText(d / "map.txt", "longer map"); }, true},
      {"saved in a subfolder", [&](const fs::path& d) { later(d / "images" / "grass1.txt"); }, true},
      {"added", [](const fs::path& d) { testing::WriteText(d / "backdrop" / "back01.png", "x"); }, true},
      {"removed", [](const fs::path& d) { fs::remove(d / "images" / "grass1.txt"); }, true},
      {"an editor's swap file", [](const fs::path& d) { testing::WriteText(d / ".map.txt.swp", "x"); }, false},
      {"a backup", [](const fs::path& d) { testing::WriteText(d / "map.txt~", "x"); }, false},
      {"inside a hidden folder", [](const fs::path& d) { testing::WriteText(d / ".git" / "index", "y"); }, false},
      {"an empty folder made", [](const fs::path& d) { fs::create_directories(d / "new"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    testing::WriteText(dir.path() / "map.txt", "map");
    testing::WriteText(dir.path() / "images" / "grass1.txt", "grass");
    // Written before the watch is built, so the hidden folder case rewrites a file that already
    // existed.
    testing::WriteText(dir.path() / ".git" / "index", "x");
    SourceWatch watch(dir.path());
    c.change(dir.path());
    EXPECT_EQ(watch.Changed(), c.changed);
    EXPECT_FALSE(watch.Changed()) << "the second look sees what the first saw";
    EXPECT_FALSE(watch.Truncated());
  }
}

// The missing folder counts as one change and then becomes the known state, so the second call
// gives false.
TEST(SourceWatch, AFolderThatGoesOrHasTooManyFilesIsHandled) {
  testing::TempDir dir;
  const fs::path sources = dir.path() / "src";
  testing::WriteText(sources / "map.txt", "map");
  SourceWatch gone(sources);
  fs::remove_all(sources);
  EXPECT_TRUE(gone.Changed()) << "its sources are gone";
  EXPECT_FALSE(gone.Changed());

  const fs::path many = dir.path() / "many";
  // The loop runs from 0 to kMaxWatchedFiles inclusive, which makes one file more than the limit.
  for (size_t i = 0; i <= kMaxWatchedFiles; ++i) testing::WriteText(many / ("f" + std::to_string(i)), "");
  SourceWatch watch(many);
  // Truncated() already holds after construction, before Changed() is called.
  EXPECT_TRUE(watch.Truncated());
  EXPECT_FALSE(watch.Changed());
}

}  // namespace
}  // namespace tileeng
