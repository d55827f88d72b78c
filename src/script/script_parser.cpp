// SPDX-License-Identifier: GPL-2.0-or-later
// Reading a replay script: one command a line, refused as a whole at the first bad line.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/pc_keys.h"
#include "platform/text_words.h"
#include "platform/whole_file.h"
#include "script/script.h"

namespace tileeng {
namespace {

// Large enough for any replay, small enough that nothing overflows.
constexpr int64_t kMaxCount = 100000;

// A whole number 0..max written as plain digits.
std::optional<int64_t> WholeNumber(std::string_view word, int64_t max) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || word[0] == '-' || value > max) return std::nullopt;
  return value;
}

// Parses one command line; returns the reason when it is malformed. A shot's or dump's file
// goes to the end of `files`.
std::optional<std::string> ParseCommand(const std::vector<std::string_view>& words, ScriptCommand* command,
                                        std::vector<std::string>& files) {
  const std::string_view name = words[0];
  const size_t arguments = words.size() - 1;
  auto tooMany = [&](size_t allowed) {
    return "'" + std::string(name) + "' takes " +
           (allowed == 0 ? std::string("no arguments") : "at most " + std::to_string(allowed)) + ", extra '" +
           Printable(words[allowed + 1]) + "'";
  };

  if (name == "key") {
    command->kind = ScriptCommand::Kind::Key;
    if (arguments < 1) return "'key' needs a key name";
    if (arguments > 2) return tooMany(2);
    auto key = KeyByName(words[1]);
    if (!key) return "unknown key name '" + Printable(words[1]) + "'";
    command->key = *key;
    command->value = 1;
    if (arguments == 2) {
      auto count = WholeNumber(words[2], kMaxCount);
      if (!count)
        return "key count must be a whole number from 0 to " + std::to_string(kMaxCount) + ", not '" +
               Printable(words[2]) + "'";
      command->value = static_cast<uint32_t>(*count);
    }
    return std::nullopt;
  }
  if (name == "wait") {
    command->kind = ScriptCommand::Kind::Wait;
    if (arguments < 1) return "'wait' needs a number of milliseconds";
    if (arguments > 1) return tooMany(1);
    // Any whole number is read here; the sum of the waits is bounded by the caller, and a wait
    // beyond that sum is marked with the largest one kept.
    auto millis = WholeNumber(words[1], std::numeric_limits<int64_t>::max() / 1000);
    if (!millis) return "wait must be a whole number of milliseconds, 0 or more, not '" + Printable(words[1]) + "'";
    command->value = static_cast<uint32_t>(std::min(*millis, kMaxScriptMillis + 1));
    return std::nullopt;
  }
  if (name == "shot" || name == "dump") {
    command->kind = name == "shot" ? ScriptCommand::Kind::Shot : ScriptCommand::Kind::Dump;
    if (arguments < 1) return "'" + std::string(name) + "' needs a file name";
    if (arguments > 1) return tooMany(1);
    std::error_code ec;
    std::filesystem::path file = std::filesystem::absolute(std::filesystem::path(words[1]), ec);
    command->value = static_cast<uint32_t>(files.size());
    files.push_back(ec ? std::string(words[1]) : file.string());
    return std::nullopt;
  }
  if (name == "state") {
    command->kind = ScriptCommand::Kind::State;
    if (arguments > 0) return tooMany(0);
    return std::nullopt;
  }
  return "unknown command '" + Printable(name) + "'";
}

// Whether `line` holds a command: neither blank nor a comment.
bool HoldsCommand(std::string_view line) {
  for (char c : line)
    if (!IsWordBlank(c)) return c != '#';
  return false;
}

}  // namespace

Result<Script> ParseScript(std::string_view text, const std::string& fileName) {
  Script script;
  script.fileName = fileName;
  // Counted first, so that the commands are kept in one piece, never copied as they grow.
  size_t commands = 0;
  ForEachLine(text, [&commands](std::string_view line) {
    commands += HoldsCommand(line) ? 1 : 0;
    return true;
  });
  script.commands.reserve(commands);
  int lineNumber = 0;
  int64_t totalMillis = 0;
  int64_t totalPresses = 0;
  auto failAt = [&](const std::string& reason) {
    return FileError(fileName + ":" + std::to_string(lineNumber), reason);
  };
  std::optional<HostError> failure;
  std::vector<std::string_view> words;
  ForEachLine(text, [&](std::string_view line) {
    ++lineNumber;
    if (!HoldsCommand(line)) return true;
    ScriptCommand command;
    command.line = lineNumber;
    SplitWords(line, words);
    if (auto reason = ParseCommand(words, &command, script.files)) {
      failure = failAt(*reason);
      return false;
    }
    // The whole run is bounded, so no script keeps a machine busy for months of virtual time
    // or queueing keys for hours.
    if (command.kind == ScriptCommand::Kind::Wait) totalMillis += command.value;
    if (command.kind == ScriptCommand::Kind::Key) totalPresses += command.value;
    if (totalMillis > kMaxScriptMillis) {
      failure = failAt("the waits add up to more than a week (" + std::to_string(kMaxScriptMillis) + " ms)");
    } else if (totalPresses > kMaxScriptKeyPresses) {
      failure = failAt("the key presses add up to more than " + std::to_string(kMaxScriptKeyPresses));
    } else {
      script.commands.push_back(command);
    }
    return !failure;
  });
  if (failure) return *failure;
  script.files.shrink_to_fit();
  return script;
}

Result<Script> LoadScript(const std::filesystem::path& file) {
  Result<std::string> text = ReadWholeText(file, kMaxScriptBytes, FileKinds::StreamsToo);
  if (!text) return text.error();
  return ParseScript(*text, file.string());
}

}  // namespace tileeng
