// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The files under a folder of sources, by modification time and size, looked at again to see
// whether one was saved, added or removed since the last look.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace tileeng {

// More files than any game's sources: a folder beyond it (a home directory named by mistake)
// is watched only as far as this many files, so that a look stays cheap.
inline constexpr size_t kMaxWatchedFiles = 4096;

class SourceWatch {
 public:
  // Takes the first look.
  explicit SourceWatch(std::filesystem::path folder);

  // Looks again; true when a file is new, gone, or has another modification time or size than
  // at the last look. Hidden files and editors' backups ("name~") are not sources.
  bool Changed();
  // Whether the last look stopped at kMaxWatchedFiles.
  bool Truncated() const { return truncated_; }

 private:
  struct Stamp {
    int64_t seconds = 0;  // modification time
    int64_t nanoseconds = 0;
    int64_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  using Snapshot = std::map<std::string, Stamp>;  // by host path
  Snapshot Look();

  std::filesystem::path folder_;
  bool truncated_ = false;  // before last_, which the first look fills
  Snapshot last_;
};

}  // namespace tileeng
