// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

#include "platform/whole_file.h"

namespace tileeng {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";
// The longest name a folder of the host takes.
constexpr size_t kMaxNameBytes = NAME_MAX;

std::atomic<SyncCall> syncCall{&::fsync};

int Sync(int fd) { return syncCall.load()(fd); }

// ".NAME.PID-N.tmp": hidden, beside the target, unique to this process and this write. A
// target whose name leaves no room for the rest is cut short in the temporary's name: the
// target keeps its own.
fs::path TemporaryName(const fs::path& target, unsigned number) {
  const std::string tail = "." + std::to_string(::getpid()) + "-" + std::to_string(number) +
                           std::string(kTemporarySuffix);
  std::string name = target.filename().string();
  if (1 + name.size() + tail.size() > kMaxNameBytes) name.resize(kMaxNameBytes - 1 - tail.size());
  fs::path temporary = target;
  temporary.replace_filename("." + name + tail);
  return temporary;
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Takes the writer's lock on a temporary it has just created. False when the name is no longer
// the file it created (a cleanup took it for a leftover in between): the writer tries another.
bool LockNewTemporary(int fd, const fs::path& temporary) {
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // A folder without locks cannot be cleaned by lock either, so the file is safe unlocked.
    return errno != EWOULDBLOCK;
  }
  struct stat opened {
  }, named{};
  return ::fstat(fd, &opened) == 0 && ::lstat(temporary.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

// After the rename, so that the new name is on the disk too. A folder that cannot be opened
// for reading cannot be synced, and one whose file system cannot sync folders (EINVAL) has
// nothing to wait for; any other failure is the disk's.
Status SyncDirectory(const fs::path& target) {
  const fs::path dir = target.parent_path();
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Ok();
  const int synced = Sync(fd);
  const int error = errno;
  ::close(fd);
  if (synced != 0 && error != EINVAL) return FileError(target.string(), "cannot write: " + SystemReason(error), error);
  return Ok();
}

}  // namespace

SyncCall ReplaceSyncCall(SyncCall sync) { return syncCall.exchange(sync); }

std::string_view TemporaryTarget(std::string_view name) {
  if (name.size() >= kMaxNameBytes || name.size() < 2 || name.front() != '.' || !name.ends_with(kTemporarySuffix))
    return {};
  name.remove_suffix(kTemporarySuffix.size());
  const size_t dash = name.rfind('-');
  if (dash == std::string_view::npos || !AllDigits(name.substr(dash + 1))) return {};
  const size_t dot = name.rfind('.', dash);
  if (dot == std::string_view::npos || dot < 2 || !AllDigits(name.substr(dot + 1, dash - dot - 1))) return {};
  return name.substr(1, dot - 1);
}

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
    if (fd >= 0 && LockNewTemporary(fd, temporary)) {
      if (replacing) ::fchmod(fd, old.st_mode & 07777);
      return AtomicFile(std::move(target), std::move(temporary), fd);
    }
    const int error = fd >= 0 ? EEXIST : errno;
    if (fd >= 0) ::close(fd);  // the cleanup that has it removes it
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
  if (Sync(fd_) != 0) return Failed("cannot write", errno);
  // Renamed while still open, so that the lock keeps a cleanup away up to the rename.
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return Failed("cannot replace", errno);
  temporary_.clear();
  // The bytes are on the disk already: what close could still report has been reported by the sync.
  ::close(fd_);
  fd_ = -1;
  return SyncDirectory(target_);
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

namespace {

// Removes the temporary `file` unless its writer still holds it: the lock taken here succeeds
// only on a file no writer has open, and the name is checked to be that file still.
void RemoveIfUnlocked(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {
  }, named{};
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
      ::lstat(file.c_str(), &named) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino)
    ::unlink(file.c_str());
  ::close(fd);
}

}  // namespace

void RemoveStaleTemporaries(const fs::path& directory,
                            const std::function<bool(std::string_view target)>& isOwnTarget) {
  std::error_code ec;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string_view target = TemporaryTarget(name);
    std::error_code kind;
    if (target.empty() || !isOwnTarget(target) || it->symlink_status(kind).type() != fs::file_type::regular) continue;
    RemoveIfUnlocked(it->path());
  }
}

}  // namespace tileeng
