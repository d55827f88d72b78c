#pragma once
// The one kind of failure of the data tool: a message "PLACE: reason" that main prints
// before it exits with status 1.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace tileeng::datatool {

class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "FILE: reason"
[[noreturn]] inline void FailIn(const std::filesystem::path& file, const std::string& reason) {
  throw ToolError(file.string() + ": " + reason);
}

// "FILE:LINE: reason"
[[noreturn]] inline void FailAt(const std::filesystem::path& file, int line, const std::string& reason) {
  throw ToolError(file.string() + ":" + std::to_string(line) + ": " + reason);
}

}  // namespace tileeng::datatool
