// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/window_settings.h"

#include <cerrno>
#include <charconv>
#include <sstream>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/whole_file.h"
#include "platform/xdg_directories.h"

namespace tileeng {
namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::optional<bool> ParseFlag(std::string_view value) {
  if (value == "1" || value == "true" || value == "yes" || value == "on") return true;
  if (value == "0" || value == "false" || value == "no" || value == "off") return false;
  return std::nullopt;
}

std::optional<int> ParseScale(std::string_view value) {
  int scale = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), scale);
  if (error != std::errc{} || end != value.data() + value.size()) return std::nullopt;
  if (scale < 1 || scale > kMaxWindowScale) return std::nullopt;
  return scale;
}

void ApplySetting(std::string_view key, std::string_view value, WindowOptions& options) {
  if (key == "aspect") {
    if (value == "4:3") options.squarePixels = false;
    if (value == "square") options.squarePixels = true;
  } else if (key == "integer_scale") {
    if (auto flag = ParseFlag(value)) options.integerScaling = *flag;
  } else if (key == "fullscreen") {
    if (auto flag = ParseFlag(value)) options.fullscreen = *flag;
  } else if (key == "scale") {
    if (auto scale = ParseScale(value)) options.scale = *scale;
  } else if (key == "wipe") {
    if (value == "paced") options.instantWipe = false;
    if (value == "instant") options.instantWipe = true;
  } else if (key == "key_guide_shown") {
    if (auto flag = ParseFlag(value)) options.keyGuideShown = *flag;
  }
}

}  // namespace

std::optional<std::filesystem::path> WindowSettingsFile() {
  auto directory = ConfigDirectory();
  if (!directory) return std::nullopt;
  return *directory / "settings.ini";
}

void ParseWindowSettings(std::string_view text, WindowOptions& options) {
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    ApplySetting(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), options);
  }
}

std::string FormatWindowSettings(const WindowOptions& options) {
  std::ostringstream out;
  out << "# tileeng window settings\n"
      << "aspect=" << (options.squarePixels ? "square" : "4:3") << '\n'
      << "integer_scale=" << (options.integerScaling ? 1 : 0) << '\n'
      << "fullscreen=" << (options.fullscreen ? 1 : 0) << '\n'
      << "scale=" << options.scale << '\n'
      << "wipe=" << (options.instantWipe ? "instant" : "paced") << '\n'
      << "key_guide_shown=" << (options.keyGuideShown ? 1 : 0) << '\n';
  return out.str();
}

Status LoadWindowSettings(WindowOptions& options) {
  const auto file = WindowSettingsFile();
  if (!file) return Ok();
  Result<std::string> text = ReadWholeText(*file, kMaxWindowSettingsBytes);
  if (!text) return text.error().systemError == ENOENT ? Ok() : Status(text.error());
  ParseWindowSettings(*text, options);
  return Ok();
}

Status SaveWindowSettings(const WindowOptions& options) {
  const auto file = WindowSettingsFile();
  if (!file) return HostError{"neither XDG_CONFIG_HOME nor HOME is set"};
  std::error_code error;
  std::filesystem::create_directories(file->parent_path(), error);
  if (error) return FileError(file->parent_path().string(), error.message(), error.value());
  return ReplaceFile(*file, FormatWindowSettings(options));
}

}  // namespace tileeng
