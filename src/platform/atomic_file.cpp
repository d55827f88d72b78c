// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <string>
#include <system_error>

#include "platform/whole_file.h"

namespace tileeng {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";

// ".NAME.PID-N.tmp": hidden, beside the target, unique to this process and this write.
fs::path TemporaryName(const fs::path& target, unsigned number) {
  fs::path temporary = target;
  temporary.replace_filename("." + target.filename().string() + "." + std::to_string(::getpid()) + "-" +
                             std::to_string(number) + std::string(kTemporarySuffix));
  return temporary;
}

// The process id in a temporary file's name; 0 for any other name.
pid_t WriterOf(std::string_view name) {
  if (name.size() < 2 || name.front() != '.' || !name.ends_with(kTemporarySuffix)) return 0;
  name.remove_suffix(kTemporarySuffix.size());
  const size_t dash = name.rfind('-');
  const size_t dot = name.rfind('.', dash);
  if (dash == std::string_view::npos || dot == std::string_view::npos || dot == 0) return 0;
  for (char c : name.substr(dash + 1))
    if (c < '0' || c > '9') return 0;
  pid_t pid = 0;
  const std::string_view digits = name.substr(dot + 1, dash - dot - 1);
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (ec != std::errc() || end != digits.data() + digits.size() || pid <= 0) return 0;
  return pid;
}

bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

void SyncDirectory(const fs::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the rename has happened; this only hurries it to the disk
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

Result<AtomicFile> AtomicFile::Create(fs::path target) {
  const std::string name = target.string();
  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  // A device, a FIFO or a directory is never replaced by a file, nor written to.
  if (replacing && !S_ISREG(old.st_mode)) return FileError(name, "not a regular file", kNotRegularFile);
  // A file that may not be written may not be replaced either.
  if (replacing && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    const int error = errno;
    return FileError(name, "cannot write: " + SystemReason(error), error);
  }
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0;; ++attempt) {
    fs::path temporary = TemporaryName(target, counter++);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      if (replacing) ::fchmod(fd, old.st_mode & 07777);
      return AtomicFile(std::move(target), std::move(temporary), fd);
    }
    const int error = errno;
    if (error != EEXIST || attempt >= 100) return FileError(name, "cannot write: " + SystemReason(error), error);
  }
}

AtomicFile::AtomicFile(fs::path target, fs::path temporary, int fd)
    : target_(std::move(target)), temporary_(std::move(temporary)), fd_(fd) {}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::move(other.temporary_)), fd_(other.fd_) {
  other.temporary_.clear();
  other.fd_ = -1;
}

AtomicFile& AtomicFile::operator=(AtomicFile&& other) noexcept {
  if (this != &other) {
    Abandon();
    target_ = std::move(other.target_);
    temporary_ = std::move(other.temporary_);
    fd_ = other.fd_;
    other.temporary_.clear();
    other.fd_ = -1;
  }
  return *this;
}

AtomicFile::~AtomicFile() { Abandon(); }

HostError AtomicFile::Failed(const std::string& what, int error) {
  Abandon();
  return FileError(target_.string(), what + ": " + SystemReason(error), error);
}

Status AtomicFile::Write(std::span<const uint8_t> bytes) {
  if (fd_ < 0) return FileError(target_.string(), "cannot write: the file is closed", EBADF);
  while (!bytes.empty()) {
    ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return Failed("cannot write", errno);
    if (written == 0) return Failed("cannot write", ENOSPC);
    bytes = bytes.subspan(static_cast<size_t>(written));
  }
  return Ok();
}

Status AtomicFile::Commit() {
  if (fd_ < 0) return FileError(target_.string(), "cannot write: the file is closed", EBADF);
  if (::fsync(fd_) != 0) return Failed("cannot write", errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) return Failed("cannot write", errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return Failed("cannot replace", errno);
  temporary_.clear();
  SyncDirectory(target_.parent_path());
  return Ok();
}

void AtomicFile::Abandon() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

Status ReplaceFile(const fs::path& target, std::span<const uint8_t> bytes) {
  Result<AtomicFile> file = AtomicFile::Create(target);
  if (!file) return file.error();
  if (Status written = file->Write(bytes); !written) return written;
  return file->Commit();
}

Status ReplaceFile(const fs::path& target, std::string_view text) {
  return ReplaceFile(target, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void RemoveStaleTemporaries(const fs::path& directory) {
  std::error_code ec;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    const pid_t writer = WriterOf(it->path().filename().string());
    std::error_code kind;
    if (writer == 0 || ProcessRuns(writer) || it->symlink_status(kind).type() != fs::file_type::regular) continue;
    ::unlink(it->path().c_str());
  }
}

}  // namespace tileeng
