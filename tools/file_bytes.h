#pragma once
// Whole-file reads with a size bound, file writes that replace their target only when
// complete, and the lookup of a name whose case differs.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tileeng::datatool {

inline constexpr uintmax_t kMaxSourceBytes = 4u << 20;

// Throws ToolError ("PATH: no such file", "PATH: too large ...") instead of reading more
// than `maxBytes`.
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& file, uintmax_t maxBytes = kMaxSourceBytes);
std::string ReadTextFile(const std::filesystem::path& file, uintmax_t maxBytes = kMaxSourceBytes);

// Writes a file beside `file` and renames it over `file`; throws ToolError on any failure and
// leaves no partial file behind.
void WriteFileReplacing(const std::filesystem::path& file, std::span<const uint8_t> bytes);
void WriteFileReplacing(const std::filesystem::path& file, const std::string& text);

// Whether `directory` holds an entry spelt exactly `name`, and the entries whose names differ
// from it only in case: files the game would find, but not under the names it uses. Compares
// the names listed, so it also tells on a file system that ignores case.
struct NameLookup {
  bool exact = false;
  std::vector<std::string> otherCases;
};
NameLookup LookUpName(const std::filesystem::path& directory, const std::string& name);

// The path below `root` that `relative` names when case is ignored, as the game looks files
// up; the exact spelling wins where there is one. Nothing when there is no such path.
std::optional<std::filesystem::path> FindIgnoringCase(const std::filesystem::path& root,
                                                      const std::filesystem::path& relative);

}  // namespace tileeng::datatool
