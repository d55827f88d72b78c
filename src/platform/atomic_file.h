// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Writing host files so that a failure never touches the file that was there: the bytes go to
// a new temporary file beside the target (created exclusively under a name no other writer
// uses, never through a symbolic link, and locked while it is written), which is synced and
// renamed over the target only when complete, and removed on any failure; the folder is synced
// after the rename. Saved games, shots, dumps, screenshots, the window settings and every
// output of the data tool are written this way.
#include <cstdint>
#include <filesystem>
#include <functional>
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
  // Syncs the file to the disk, renames it over the target and syncs the folder. On a failure
  // before the rename the temporary file is removed and the target stays as it was; a folder
  // that cannot be synced fails the write too, though the new file has taken its place.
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
// finished: only regular files named as a temporary of a target that `isOwnTarget` accepts
// (".NAME.PID-N.tmp"), and only those no writer holds locked, so that a writer still at work
// (another game sharing the folder, in any process namespace) keeps its file.
void RemoveStaleTemporaries(const std::filesystem::path& directory,
                            const std::function<bool(std::string_view target)>& isOwnTarget);

// The target of a temporary file's name ("1.gsv" of ".1.gsv.4711-0.tmp"); empty for any
// other name, and for the temporaries whose target had to be cut short to fit.
std::string_view TemporaryTarget(std::string_view name);

// The call that syncs a descriptor (a file or a folder) to the disk: ::fsync unless a test
// puts one that fails in its place. Gives the call it replaced.
using SyncCall = int (*)(int fd);
SyncCall ReplaceSyncCall(SyncCall sync);

}  // namespace tileeng
