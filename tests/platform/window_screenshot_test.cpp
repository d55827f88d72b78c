// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/game_fixture.h"
#include "window/screenshot.h"

namespace tileeng {
namespace {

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

TEST(WindowScreenshot, NamesCarryDateTimeAndANumber) {
  EXPECT_EQ(ScreenshotFileName(SomeMoment(), 1), "tileeng-20260105-070809-1.png");
  EXPECT_EQ(ScreenshotFileName(SomeMoment(), 12), "tileeng-20260105-070809-12.png");
}

TEST(WindowScreenshot, TakenNamesAreSkipped) {
  testing::TempDir temp;
  const std::filesystem::path& directory = temp.path();
  EXPECT_EQ(NextScreenshotPath(directory, SomeMoment()).filename(), "tileeng-20260105-070809-1.png");
  std::ofstream(directory / "tileeng-20260105-070809-1.png") << "taken";
  std::ofstream(directory / "tileeng-20260105-070809-2.png") << "taken";
  EXPECT_EQ(NextScreenshotPath(directory, SomeMoment()).filename(), "tileeng-20260105-070809-3.png");
}

}  // namespace
}  // namespace tileeng
