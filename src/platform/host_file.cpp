// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace tileeng {

namespace fs = std::filesystem;

namespace {

// Lets the constructor's initializer list build file_ in one step: a failed creation raises here,
// before an OutputFile exists.
AtomicFile CreateOrRaise(fs::path target, Location where) {
  Result<AtomicFile> file = AtomicFile::Create(std::move(target));
  if (!file) RaiseHostError(HostAction::OpenForWriting, file.error(), where);
  return std::move(*file);
}

}  // namespace

int HostErrorCode(HostAction action, int error) {
  switch (error) {
    case kNotRegularFile:
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return kPathFileAccessError;
    case EMFILE:
    case ENFILE:
      return kTooManyFiles;
    case ETXTBSY:
    case EBUSY:
      return kPermissionDenied;
    case ENOENT:
      // A file opened for writing is newly created, so a missing name there means a directory on
      // the way to it, not the file.
      return action == HostAction::OpenForReading ? kFileNotFound : kPathNotFound;
    case ENOTDIR:
      return kPathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      // No room for one more file is the full directory of "Too many files".
      return action == HostAction::OpenForWriting ? kTooManyFiles : kDiskFull;
    default:
      return kDeviceIoError;
  }
}

void RaiseHostError(HostAction action, const HostError& error, Location where) {
  RaiseRuntimeError(HostErrorCode(action, error.systemError), where, error.message);
}

namespace {

// A file larger than anything the game reads is no file it can use, as a device is not.
[[noreturn]] void RaiseTooLarge(const fs::path& file, Location where) {
  RaiseRuntimeError(kPathFileAccessError, where, FileError(file.string(), "file too large").message);
}

}  // namespace

InputFile::InputFile(const fs::path& file, size_t maxBytes, Location openWhere, Location readWhere, NameSeen seen)
    : file_(file), readWhere_(readWhere), maxBytes_(maxBytes) {
  Result<OpenedFile> opened = OpenRegularFile(file, seen);
  if (!opened) RaiseHostError(HostAction::OpenForReading, opened.error(), openWhere);
  // The descriptor is closed by hand before raising: fd_ does not hold it yet, and the destructor
  // does not run for a constructor that throws.
  if (opened->size > maxBytes_) {
    ::close(opened->fd);
    RaiseTooLarge(file_, openWhere);
  }
  fd_ = opened->fd;
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

size_t InputFile::ReadHost(std::span<uint8_t> bytes) {
  for (;;) {
    ssize_t got = ::read(fd_, bytes.data(), bytes.size());
    // A signal that interrupts the read before any byte arrives is no failure; the read is simply
    // repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Saved first, because building the message may itself change errno.
      const int error = errno;
      RaiseHostError(HostAction::Read, FileError(file_.string(), SystemReason(error), error), readWhere_);
    }
    // Counted over direct and buffered reads alike, so a file that grows after the size check in
    // the constructor still raises once it passes the limit.
    taken_ += static_cast<size_t>(got);
    if (taken_ > maxBytes_) RaiseTooLarge(file_, readWhere_);
    return static_cast<size_t>(got);
  }
}

bool InputFile::Fill() {
  if (position_ < size_) return true;
  position_ = 0;
  // Emptied before the read, so that a read that raises leaves no stale bytes to be taken again.
  size_ = 0;
  size_ = ReadHost(buffer_);
  return size_ > 0;
}

int InputFile::Peek() { return Fill() ? buffer_[position_] : -1; }

void InputFile::Advance() {
  if (Fill()) ++position_;
}

size_t InputFile::Read(std::span<uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // With the buffer used up, a whole buffer's worth or more goes straight to `bytes`, never
    // past the file's limit (the buffer's read raises at that).
    const size_t direct = std::min(bytes.size() - done, maxBytes_ - taken_);
    // With 100 bytes buffered, a request for 1300 copies those 100 first and then asks the file
    // for the other 1200 directly. A short read goes round again, and a rest below 512 comes
    // through the buffer. At the file's limit `direct` is 0, so Fill makes the last read and finds
    // either the end or a byte too many.
    if (position_ == size_ && direct >= buffer_.size()) {
      const size_t got = ReadHost(bytes.subspan(done, direct));
      if (got == 0) break;
      done += got;
      continue;
    }
    if (!Fill()) break;
    size_t n = std::min(bytes.size() - done, size_ - position_);
    std::memcpy(bytes.data() + done, buffer_.data() + position_, n);
    position_ += n;
    done += n;
  }
  return done;
}

OutputFile::OutputFile(fs::path target, Location where) : file_(CreateOrRaise(std::move(target), where)) {}

void OutputFile::Flush(Location where) {
  std::span<const uint8_t> pending(buffer_.data(), used_);
  // Reset before the write, while the span still covers the bytes: if the write raises, the same
  // bytes are not sent a second time by a later flush.
  used_ = 0;
  if (Status written = file_.Write(pending); !written) RaiseHostError(HostAction::Write, written.error(), where);
}

void OutputFile::Write(std::span<const uint8_t> bytes, Location where) {
  while (!bytes.empty()) {
    size_t n = std::min(bytes.size(), buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, bytes.data(), n);
    used_ += n;
    bytes = bytes.subspan(n);
    // Flushing as soon as the buffer is full leaves room at the top of each round, so n is never 0
    // and the loop ends.
    if (used_ == buffer_.size()) Flush(where);
  }
}

void OutputFile::Commit(Location where) {
  // The last partial buffer must reach the temporary file before the rename; if this raises, the
  // commit is not attempted.
  Flush(where);
  if (Status committed = file_.Commit(); !committed) RaiseHostError(HostAction::Write, committed.error(), where);
}

void OutputFile::Abandon() noexcept {
  file_.Abandon();
  used_ = 0;
}

}  // namespace tileeng
