#include "platform/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace tileeng {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void RaiseHostError(HostAction action, int error, Location where) {
  RaiseRuntimeError(HostErrorCode(action, error), where);
}

// A name beside the target that no other writer uses at the same time.
int CreateTemporaryBeside(const fs::path& target, fs::path& temporary) {
  static unsigned counter = 0;
  for (int attempt = 0;; ++attempt) {
    temporary = target;
    temporary.replace_filename("." + target.filename().string() + "." + std::to_string(::getpid()) + "-" +
                               std::to_string(counter++) + ".tmp");
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST || attempt >= 100) return fd;
  }
}

void SyncDirectory(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the rename has happened; this only hurries it to the disk
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

int HostErrorCode(HostAction action, int error) {
  switch (error) {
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

void WriteAllOrRaise(int fd, std::span<const uint8_t> bytes, Location where) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      RaiseHostError(HostAction::Write, errno, where);
    }
    if (written == 0) RaiseRuntimeError(kDiskFull, where);
    bytes = bytes.subspan(static_cast<size_t>(written));
  }
}

InputFile::InputFile(const fs::path& file, Location openWhere, Location readWhere) : readWhere_(readWhere) {
  fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) RaiseHostError(HostAction::OpenForReading, errno, openWhere);
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool InputFile::Fill() {
  if (position_ < size_) return true;
  for (;;) {
    ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) RaiseHostError(HostAction::Read, errno, readWhere_);
    position_ = 0;
    size_ = static_cast<size_t>(got);
    return size_ > 0;
  }
}

int InputFile::Peek() { return Fill() ? buffer_[position_] : -1; }

void InputFile::Advance() {
  if (Fill()) ++position_;
}

size_t InputFile::Read(std::span<uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size() && Fill()) {
    size_t n = std::min(bytes.size() - done, size_ - position_);
    std::memcpy(bytes.data() + done, buffer_.data() + position_, n);
    position_ += n;
    done += n;
  }
  return done;
}

OutputFile::OutputFile(fs::path target, Location where) : target_(std::move(target)) {
  struct stat old {};
  bool replacing = ::stat(target_.c_str(), &old) == 0;
  // A file that may not be written may not be replaced either.
  if (replacing && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) RaiseHostError(HostAction::OpenForWriting, errno, where);
  fd_ = CreateTemporaryBeside(target_, temporary_);
  if (fd_ < 0) RaiseHostError(HostAction::OpenForWriting, errno, where);
  if (replacing) ::fchmod(fd_, old.st_mode & 07777);
}

OutputFile::~OutputFile() { Abandon(); }

void OutputFile::Flush(Location where) {
  std::span<const uint8_t> pending(buffer_.data(), used_);
  used_ = 0;
  WriteAllOrRaise(fd_, pending, where);
}

void OutputFile::Write(std::span<const uint8_t> bytes, Location where) {
  while (!bytes.empty()) {
    size_t n = std::min(bytes.size(), buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, bytes.data(), n);
    used_ += n;
    bytes = bytes.subspan(n);
    if (used_ == buffer_.size()) Flush(where);
  }
}

void OutputFile::Commit(Location where) {
  try {
    Flush(where);
    if (::fsync(fd_) != 0) RaiseHostError(HostAction::Write, errno, where);
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) RaiseHostError(HostAction::Write, errno, where);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) RaiseHostError(HostAction::Write, errno, where);
  } catch (...) {
    Abandon();
    throw;
  }
  temporary_.clear();
  SyncDirectory(target_.parent_path());
}

void OutputFile::Abandon() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  used_ = 0;
}

}  // namespace tileeng
