// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The one kind of failure of the data tool: a HostError ("PLACE: reason"), carried out of the
// tool's steps as a ToolError that RunDataTool prints before it exits with status 1.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/host_result.h"

namespace tileeng::datatool {

class ToolError : public std::runtime_error {
 public:
  explicit ToolError(const HostError& error) : std::runtime_error(error.message) {}
};

// "FILE: reason"
[[noreturn]] inline void FailIn(const std::filesystem::path& file, const std::string& reason) {
  throw ToolError(FileError(file.string(), reason));
}

// "FILE:LINE: reason"
[[noreturn]] inline void FailAt(const std::filesystem::path& file, int line, const std::string& reason) {
  throw ToolError(FileError(file.string() + ":" + std::to_string(line), reason));
}

// The value of a host step, or its failure thrown as a ToolError.
template <typename T>
T Unwrap(Result<T> result) {
  if (!result) throw ToolError(result.error());
  return std::move(*result);
}

}  // namespace tileeng::datatool
