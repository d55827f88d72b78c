// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Reading host files: opening only what is a regular file, without ever blocking on a FIFO or
// a device, and whole-file reads bounded by a size no real input reaches.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host_result.h"

namespace tileeng {

// HostError::systemError of a name that exists but is not a regular file (a directory, a
// FIFO, a device): no errno value says that.
inline constexpr int kNotRegularFile = -1;

// A file open for reading: its descriptor and, for a regular file, its size when it was opened.
struct OpenedFile {
  int fd = -1;
  bool regular = false;
  uintmax_t size = 0;
};

// What the caller knows of a name it opens: nothing, or that its own look at it a moment ago
// found a regular file (which is then not looked at again before the open).
enum class NameSeen { NotYet, AsRegularFile };

// The regular file `file` open for reading. Opened without blocking, so a FIFO or a device is
// refused at once ("PATH: not a regular file") instead of waiting for a writer.
Result<OpenedFile> OpenRegularFile(const std::filesystem::path& file, NameSeen seen = NameSeen::NotYet);

// What a whole-file read accepts: game files must be regular files; an input a person names
// on the command line may also be a pipe or a device (`--script <(...)`), read to its end.
enum class FileKinds { RegularOnly, StreamsToo };

// The whole of `file`, refused with "PATH: too large (more than N bytes)" rather than read
// past `maxBytes`.
Result<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& file, size_t maxBytes,
                                           FileKinds kinds = FileKinds::RegularOnly);
Result<std::string> ReadWholeText(const std::filesystem::path& file, size_t maxBytes,
                                  FileKinds kinds = FileKinds::RegularOnly);

// The host's reason for an errno value, as strerror gives it ("No such file or directory").
std::string SystemReason(int systemError);

}  // namespace tileeng
