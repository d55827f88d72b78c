// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Writing host files so that a failure never touches the file that was there: the bytes go to
// a new temporary file beside the target (created exclusively under a name no other writer
// uses, never through a symbolic link), which is synced and renamed over the target only when
// complete, and removed on any failure. Saved games, shots, dumps, screenshots, the window
// settings and every output of the data tool are written this way.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "platform/host_result.h"

namespace tileeng {

class AtomicFile {
 public:
  // Refuses a target that exists and is not a regular file ("PATH: not a regular file"), or
  // that may not be written; then creates the temporary file.
  static Result<AtomicFile> Create(std::filesystem::path target);
  AtomicFile(AtomicFile&& other) noexcept;
  AtomicFile& operator=(AtomicFile&& other) noexcept;
  ~AtomicFile();  // abandons an uncommitted file

  const std::filesystem::path& Target() const { return target_; }
  Status Write(std::span<const uint8_t> bytes);
  // Syncs the file to the disk and renames it over the target. On failure the temporary file
  // is removed and the target stays as it was.
  Status Commit();
  // Removes the temporary file; the target stays as it was.
  void Abandon() noexcept;

 private:
  AtomicFile(std::filesystem::path target, std::filesystem::path temporary, int fd);
  HostError Failed(const std::string& what, int error);

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
};

// The whole of `target` replaced by `bytes`, as above.
Status ReplaceFile(const std::filesystem::path& target, std::span<const uint8_t> bytes);
Status ReplaceFile(const std::filesystem::path& target, std::string_view text);

// Removes the temporary files left in `directory` by writers that were killed before they
// finished. The temporaries of a running process (another game sharing the folder) stay.
void RemoveStaleTemporaries(const std::filesystem::path& directory);

}  // namespace tileeng
