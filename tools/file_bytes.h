// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The tool's file reads and writes: the platform's bounded whole-file read and atomic replace,
// their failures thrown as ToolError.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/whole_file.h"
#include "tools/tool_error.h"

namespace tileeng::datatool {

inline constexpr size_t kMaxSourceBytes = 4u << 20;

inline std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& file, size_t maxBytes = kMaxSourceBytes) {
  return Unwrap(ReadWholeFile(file, maxBytes));
}

inline std::string ReadTextFile(const std::filesystem::path& file, size_t maxBytes = kMaxSourceBytes) {
  return Unwrap(ReadWholeText(file, maxBytes));
}

inline void WriteFileReplacing(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  Unwrap(ReplaceFile(file, bytes));
}

inline void WriteFileReplacing(const std::filesystem::path& file, const std::string& text) {
  Unwrap(ReplaceFile(file, text));
}

}  // namespace tileeng::datatool
