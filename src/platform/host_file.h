// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Files of the host system behind the channels: a buffered reader, and a buffered writer that
// puts its file in place of the target only once it is completely written. Their failures are
// run-time errors that name the host file and the host's reason.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/atomic_file.h"
#include "platform/host_result.h"
#include "platform/item_reader.h"
#include "platform/runtime_error.h"
#include "platform/whole_file.h"

namespace tileeng {

inline constexpr size_t kChannelBufferBytes = 512;

enum class HostAction { OpenForReading, OpenForWriting, Read, Write };
// The run-time error code for a host errno value.
int HostErrorCode(HostAction action, int error);

// Raises the run-time error for a failed host step, with the host's message as its detail.
[[noreturn]] void RaiseHostError(HostAction action, const HostError& error, Location where);

class InputFile final : public ByteSource {
 public:
  // Opens an existing regular file; failures raise at `openWhere`, read failures later at
  // `readWhere`. Anything else (a directory, a FIFO, a device) is refused at once with
  // "Path/File access error", the error DOS gives a program for a name it cannot use as a file;
  // so is a file of more than `maxBytes` ("PATH: file too large"), before a byte of it is read,
  // and one that grows past `maxBytes` while it is read. `seen`: see OpenRegularFile.
  InputFile(const std::filesystem::path& file, size_t maxBytes, Location openWhere, Location readWhere,
            NameSeen seen = NameSeen::NotYet);
  ~InputFile() override;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  int Peek() override;
  void Advance() override;
  // Fills `bytes` from the file; fewer bytes only at the end of the file. Returns the count.
  size_t Read(std::span<uint8_t> bytes);

 private:
  bool Fill();
  // One read of the file into `bytes`: the count, 0 at its end.
  size_t ReadHost(std::span<uint8_t> bytes);

  int fd_ = -1;
  std::filesystem::path file_;
  Location readWhere_;
  size_t maxBytes_ = 0;
  size_t taken_ = 0;  // bytes read from the file so far
  std::array<uint8_t, kChannelBufferBytes> buffer_{};
  size_t position_ = 0;
  size_t size_ = 0;
};

class OutputFile {
 public:
  // Creates a new temporary file beside `target` (an AtomicFile); failures raise at `where`.
  OutputFile(std::filesystem::path target, Location where);

  const std::filesystem::path& Target() const { return file_.Target(); }
  // Buffered: bytes reach the file when the buffer fills and at Commit.
  void Write(std::span<const uint8_t> bytes, Location where);
  // Writes out the buffer, syncs the file to the disk and renames it over the target. On any
  // failure the temporary file is removed and the target stays as it was.
  void Commit(Location where);
  // Removes the temporary file; the target stays as it was.
  void Abandon() noexcept;

 private:
  void Flush(Location where);

  AtomicFile file_;
  std::array<uint8_t, kChannelBufferBytes> buffer_{};
  size_t used_ = 0;
};

}  // namespace tileeng
