// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tileeng {

namespace {

HostError NotRegular(const std::filesystem::path& file) {
  return FileError(file.string(), "not a regular file", kNotRegularFile);
}

HostError FromErrno(const std::filesystem::path& file, int error) {
  return FileError(file.string(), SystemReason(error), error);
}

HostError TooLarge(const std::filesystem::path& file, size_t maxBytes) {
  return FileError(file.string(), "too large (more than " + std::to_string(maxBytes) + " bytes)", EFBIG);
}

}  // namespace

std::string SystemReason(int systemError) {
  if (systemError == kNotRegularFile) return "not a regular file";
  return std::strerror(systemError);
}

namespace {

// `fd` with the status of what it is open on; a directory is refused, and so is anything but a
// regular file when `regularOnly`. The descriptor is closed on a refusal.
Result<OpenedFile> Opened(const std::filesystem::path& file, int fd, bool regularOnly) {
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || S_ISDIR(opened.st_mode) || (regularOnly && !S_ISREG(opened.st_mode))) {
    ::close(fd);
    return NotRegular(file);
  }
  const bool regular = S_ISREG(opened.st_mode);
  return OpenedFile{fd, regular, regular ? static_cast<uintmax_t>(opened.st_size) : 0};
}

}  // namespace

Result<OpenedFile> OpenRegularFile(const std::filesystem::path& file, NameSeen seen) {
  // Asked first so that a device is never opened at all (unless the caller has just asked);
  // asked again of the open descriptor, since the name may have changed in between.
  if (seen != NameSeen::AsRegularFile) {
    struct stat before {};
    if (::stat(file.c_str(), &before) != 0) return FromErrno(file, errno);
    if (!S_ISREG(before.st_mode)) return NotRegular(file);
  }
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return FromErrno(file, errno);
  return Opened(file, fd, true);
}

namespace {

// A pipe or a device is opened as it is (a pipe waits for its writer); only a directory is
// refused, as it has no bytes to read.
Result<OpenedFile> OpenStream(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return FromErrno(file, errno);
  return Opened(file, fd, false);
}

}  // namespace

Result<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& file, size_t maxBytes, FileKinds kinds) {
  Result<OpenedFile> opened = kinds == FileKinds::StreamsToo ? OpenStream(file) : OpenRegularFile(file);
  if (!opened) return opened.error();
  const int fd = opened->fd;
  std::vector<uint8_t> bytes;
  // A regular file says its size: one that is too large is refused before a byte is read.
  if (opened->regular && opened->size > maxBytes) {
    ::close(fd);
    return TooLarge(file, maxBytes);
  }
  if (opened->regular && opened->size > 0) bytes.reserve(static_cast<size_t>(opened->size));
  // One byte past the limit tells a file that is too large, even one that grows while read.
  uint8_t chunk[65536];
  for (;;) {
    const size_t room = maxBytes + 1 - bytes.size();
    ssize_t got = ::read(fd, chunk, std::min(sizeof chunk, room));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      return FileError(file.string(), "cannot read: " + SystemReason(error), error);
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
    if (bytes.size() > maxBytes) {
      ::close(fd);
      return TooLarge(file, maxBytes);
    }
  }
  ::close(fd);
  return bytes;
}

Result<std::string> ReadWholeText(const std::filesystem::path& file, size_t maxBytes, FileKinds kinds) {
  Result<std::vector<uint8_t>> bytes = ReadWholeFile(file, maxBytes, kinds);
  if (!bytes) return bytes.error();
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace tileeng
