#pragma once
// Files of the host system behind the channels: a buffered reader, and a buffered writer that
// puts its file in place of the target only once it is completely written.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/item_reader.h"
#include "platform/runtime_error.h"

namespace tileeng {

inline constexpr size_t kChannelBufferBytes = 512;

enum class HostAction { OpenForReading, OpenForWriting, Read, Write };
// The run-time error code for a host errno value.
int HostErrorCode(HostAction action, int error);

// Writes all of `bytes` to the descriptor `fd`; a failure raises its error at `where`.
void WriteAllOrRaise(int fd, std::span<const uint8_t> bytes, Location where);

class InputFile final : public ByteSource {
 public:
  // Opens an existing file; failures raise at `openWhere`, read failures later at `readWhere`.
  InputFile(const std::filesystem::path& file, Location openWhere, Location readWhere);
  ~InputFile() override;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  int Peek() override;
  void Advance() override;
  // Fills `bytes` from the file; fewer bytes only at the end of the file. Returns the count.
  size_t Read(std::span<uint8_t> bytes);

 private:
  bool Fill();

  int fd_ = -1;
  Location readWhere_;
  std::array<uint8_t, kChannelBufferBytes> buffer_{};
  size_t position_ = 0;
  size_t size_ = 0;
};

class OutputFile {
 public:
  // Creates a new temporary file beside `target`; failures raise at `where`.
  OutputFile(std::filesystem::path target, Location where);
  ~OutputFile();  // abandons an uncommitted file
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const std::filesystem::path& Target() const { return target_; }
  // Buffered: bytes reach the file when the buffer fills and at Commit.
  void Write(std::span<const uint8_t> bytes, Location where);
  // Writes out the buffer, syncs the file to the disk and renames it over the target. On any
  // failure the temporary file is removed and the target stays as it was.
  void Commit(Location where);
  // Removes the temporary file; the target stays as it was.
  void Abandon() noexcept;

 private:
  void Flush(Location where);

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  std::array<uint8_t, kChannelBufferBytes> buffer_{};
  size_t used_ = 0;
};

}  // namespace tileeng
