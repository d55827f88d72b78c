// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/screenshot.h"

#include <cstdio>
#include <system_error>

#include "platform/screen_image.h"
#include "platform/xdg_directories.h"

namespace tileeng {

// Builds a dated PNG name, finds the first one free in the screenshot folder and writes the screen
// there. SaveScreenshot runs the chain and reads the clock once, so that NextScreenshotPath varies
// only the number at the end. IsScreenshotFileName checks the same form by hand, so a change to
// the name has to be made in both.
std::string ScreenshotFileName(const std::tm& localTime, int number) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &localTime);
  return "tileeng-" + std::string(stamp) + "-" + std::to_string(number) + ".png";
}

bool IsScreenshotFileName(std::string_view name) {
  // "tileeng-" 8 digits "-" 6 digits "-" digits ".png"
  constexpr std::string_view kPrefix = "tileeng-", kSuffix = ".png";
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return false;
  // The prefix holds no dot, so prefix and suffix cannot overlap: a name that got here has at
  // least 12 characters and the subtraction cannot wrap.
  name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  auto digits = [](std::string_view part) {
    return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // The number starts at 16, after 8 + 1 + 6 + 1 characters. Testing the size first keeps name[8],
  // name[15] and the substr calls in range.
  return name.size() > 16 && digits(name.substr(0, 8)) && name[8] == '-' && digits(name.substr(9, 6)) &&
         name[15] == '-' && digits(name.substr(16));
}

std::filesystem::path ScreenshotDirectory(const std::filesystem::path& dataDirectory) {
  return dataDirectory / "screenshots";
}

std::filesystem::path NextScreenshotPath(const std::filesystem::path& directory, const std::tm& localTime) {
  for (int number = 1;; ++number) {
    std::filesystem::path candidate = directory / ScreenshotFileName(localTime, number);
    std::error_code error;
    // An error also makes exists() false, which ends the loop instead of counting on forever.
    if (!std::filesystem::exists(candidate, error)) return candidate;
  }
}

Result<std::filesystem::path> SaveScreenshot(const Hardware& hardware) {
  auto data = DataDirectory();
  if (!data) return HostError{"neither XDG_DATA_HOME nor HOME names an absolute directory"};
  const std::filesystem::path directory = ScreenshotDirectory(*data);
  std::error_code created;
  std::filesystem::create_directories(directory, created);
  if (created) return FileError(directory.string(), created.message(), created.value());
  const std::time_t now = std::time(nullptr);
  std::tm localTime{};
  localtime_r(&now, &localTime);
  std::filesystem::path file = NextScreenshotPath(directory, localTime);
  if (Status written = WriteScreenPng(file, hardware); !written) return written.error();
  return file;
}

}  // namespace tileeng
