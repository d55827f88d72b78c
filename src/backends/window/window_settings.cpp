// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/window_settings.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <ostream>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/whole_file.h"
#include "platform/xdg_directories.h"

namespace tileeng {
namespace {

// Turns the text of settings.ini into WindowSettings and back, with one table of Setting entries
// driving both directions. Loading splits the text into lines, finds each key's entry and lets it
// check and store the value. Saving reads the file afresh, compares each setting with what that
// text already gives, and edits or appends just the lines that differ before replacing the file.
// Both directions find values through ValueLineOf, so they agree on which lines count.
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

// The whole value has to be the number: for 1 to 16, "3" gives 3, while "3x", "17", "+3" and an
// empty value give nothing.
std::optional<int> ParseNumber(std::string_view value, int least, int most) {
  int number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc{} || end != value.data() + value.size() || number < least || number > most)
    return std::nullopt;
  return number;
}

// One setting of the file: its key, the reason a value cannot be used, and the field it sets:
// a flag written 0 or 1, a flag written as one of two words, or a whole number in a range.
struct Setting {
  std::string_view key;
  std::string_view reason;
  // Each table entry sets either this or `number`. Apply and Format test `number` first and
  // otherwise go through `flag` unchecked, so an entry with neither would use a null member
  // pointer.
  bool WindowSettings::*flag = nullptr;
  std::string_view off, on;  // the two words of a flag written so; empty: 0 and 1
  int WindowSettings::*number = nullptr;
  int least = 0, most = 0;

  // False, and the settings unchanged, when the value cannot be used.
  bool Apply(std::string_view value, WindowSettings& settings) const {
    if (number != nullptr) {
      const std::optional<int> parsed = ParseNumber(value, least, most);
      if (parsed) settings.*number = *parsed;
      return parsed.has_value();
    }
    // A flag with words takes just those two, spelled exactly: for aspect, "square" gives true and
    // "1" is refused.
    std::optional<bool> parsed = off.empty() ? ParseFlag(value) : std::nullopt;
    if (!off.empty() && (value == off || value == on)) parsed = value == on;
    if (parsed) settings.*flag = *parsed;
    return parsed.has_value();
  }
  // Gives one spelling per value, so that WriteWindowSettings can compare settings as text: a line
  // saying fullscreen=yes counts as "1" and stays as it is while the flag is true.
  std::string Format(const WindowSettings& settings) const {
    if (number != nullptr) return std::to_string(settings.*number);
    if (off.empty()) return settings.*flag ? "1" : "0";
    return std::string(settings.*flag ? on : off);
  }
};

Setting FlagSetting(std::string_view key, bool WindowSettings::*flag) {
  return {key, "not 0 or 1", flag, {}, {}, nullptr, 0, 0};
}

Setting WordsSetting(std::string_view key, std::string_view reason, bool WindowSettings::*flag, std::string_view off,
                     std::string_view on) {
  return {key, reason, flag, off, on, nullptr, 0, 0};
}

Setting NumberSetting(std::string_view key, std::string_view reason, int WindowSettings::*number, int least, int most) {
  return {key, reason, nullptr, {}, {}, number, least, most};
}

// Settings missing from the file are appended in this order. The number ranges are also spelled
// out in the reason texts, which have to follow when a limit changes.
const std::array<Setting, 8>& Settings() {
  static const std::array<Setting, 8> settings = {
      WordsSetting("aspect", "not 4:3 or square", &WindowSettings::squarePixels, "4:3", "square"),
      FlagSetting("integer_scale", &WindowSettings::integerScaling),
      FlagSetting("fullscreen", &WindowSettings::fullscreen),
      NumberSetting("scale", "not a whole number from 1 to 16", &WindowSettings::scale, 1, kMaxWindowScale),
      WordsSetting("wipe", "not paced or instant", &WindowSettings::instantWipe, "paced", "instant"),
      WordsSetting("key_guide", "not first or always", &WindowSettings::keyGuideAtStart, "first", "always"),
      NumberSetting("dead_zone", "not a whole number from 5 to 60", &WindowSettings::deadZone, kMinDeadZone,
                    kMaxDeadZone),
      FlagSetting("key_guide_shown", &WindowSettings::keyGuideShown),
  };
  return settings;
}

const Setting* SettingOf(std::string_view key) {
  for (const Setting& setting : Settings()) {
    if (setting.key == key) return &setting;
  }
  return nullptr;
}

// A line of the file that sets a value: its key, and where its value begins and ends.
struct ValueLine {
  // Both views point into the line passed to ValueLineOf and last only until that line is changed.
  std::string_view key;
  std::string_view value;
  size_t valueStart = 0;  // in the line
  size_t valueEnd = 0;
};

// For "scale = 3 " the key is "scale" and the value "3", from 8 to 9, so a replacement keeps the
// spaces around it. A semicolon after a value is part of the value, not a comment.
std::optional<ValueLine> ValueLineOf(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == '#' || trimmed.front() == ';') return std::nullopt;
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  ValueLine found;
  found.key = Trim(line.substr(0, equals));
  // For a blank value Trim returns a view that no longer points into the line, so its position
  // cannot come from the data pointers.
  found.value = Trim(line.substr(equals + 1));
  // An empty value is replaced at the end of the line, before a carriage return.
  found.valueStart = found.value.empty() ? line.size() - (line.ends_with('\r') ? 1 : 0)
                                         : static_cast<size_t>(found.value.data() - line.data());
  found.valueEnd = found.valueStart + found.value.size();
  return found;
}

// The lines of `text`, each without its line feed.
std::vector<std::string_view> Lines(std::string_view text) {
  // A line feed at the very end adds no empty line: "a\n" and "a" both give one, so a writer has
  // to look at the text itself to tell them apart.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  return lines;
}

}  // namespace

std::optional<std::filesystem::path> WindowSettingsFile() {
  auto directory = ConfigDirectory();
  if (!directory) return std::nullopt;
  return *directory / "settings.ini";
}

void ParseWindowSettings(std::string_view text, WindowSettings& settings, std::vector<std::string>* problems) {
  const std::vector<std::string_view> lines = Lines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::optional<ValueLine> line = ValueLineOf(lines[i]);
    if (!line) continue;
    const Setting* setting = SettingOf(line->key);
    // Unknown keys are passed over silently. Apply comes before the test of `problems`, so values
    // are stored without a list too; with scale=4 and then scale=99, 4 stays and the second line
    // is reported.
    if (setting == nullptr || setting->Apply(line->value, settings) || problems == nullptr) continue;
    problems->push_back("settings.ini:" + std::to_string(i + 1) + ": " + std::string(line->key) + "=" +
                        std::string(line->value) + ": " + std::string(setting->reason));
  }
}

std::string WriteWindowSettings(std::string_view text, const WindowSettings& settings) {
  // Starts from the defaults, so a setting the text lacks is added only if it differs from its
  // default.
  WindowSettings current;
  ParseWindowSettings(text, current);
  const std::vector<std::string_view> original = Lines(text);
  std::vector<std::string> lines(original.begin(), original.end());
  std::string added;
  for (const Setting& setting : Settings()) {
    const std::string value = setting.Format(settings);
    if (value == setting.Format(current)) continue;
    // The last line of a repeated key is the one to change, since parsing lets later lines win.
    std::optional<size_t> last;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::optional<ValueLine> line = ValueLineOf(lines[i]);
      if (line && line->key == setting.key) last = i;
    }
    if (!last) {
      added += std::string(setting.key) + "=" + value + "\n";
      continue;
    }
    const ValueLine line = *ValueLineOf(lines[*last]);
    lines[*last].replace(line.valueStart, line.valueEnd - line.valueStart, value);
  }
  std::string written = text.empty() && !added.empty() ? "# tileeng window settings\n" : "";
  for (size_t i = 0; i < lines.size(); ++i) {
    written += lines[i];
    // The last line keeps its line end, or lack of one, unless lines follow.
    if (i + 1 < lines.size() || text.ends_with('\n') || !added.empty()) written += '\n';
  }
  return written + added;
}

Status LoadWindowSettings(WindowOptions& options) {
  const auto file = WindowSettingsFile();
  if (!file) return Ok();
  Result<std::string> text = ReadWholeText(*file, kMaxWindowSettingsBytes);
  if (!text) return text.error().systemError == ENOENT ? Ok() : Status(text.error());
  std::vector<std::string> problems;
  ParseWindowSettings(*text, options.remembered, &problems);
  // This overwrites the run's settings completely, so command line choices have to be laid over
  // them after loading.
  options.settings = options.remembered;
  if (options.err != nullptr) {
    for (const std::string& problem : problems) *options.err << "tileeng: " << problem << "; the default is used\n";
  }
  return Ok();
}

Status SaveWindowSettings(const WindowOptions& options) {
  const auto file = WindowSettingsFile();
  if (!file) return HostError{"neither XDG_CONFIG_HOME nor HOME is set"};
  std::error_code error;
  std::filesystem::create_directories(file->parent_path(), error);
  if (error) return FileError(file->parent_path().string(), error.message(), error.value());
  Result<std::string> text = ReadWholeText(*file, kMaxWindowSettingsBytes);
  // Only a missing file counts as empty. After any other read failure, going on would replace the
  // player's file with one holding little more than the changed settings.
  if (!text && text.error().systemError != ENOENT) return Status(text.error());
  // Writes `remembered`, not `settings`, so what the command line chose for this run does not end
  // up in the file.
  return ReplaceFile(*file, WriteWindowSettings(text ? *text : std::string(), options.remembered));
}

}  // namespace tileeng
