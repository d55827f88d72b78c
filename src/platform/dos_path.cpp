// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/dos_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tileeng::dos {

namespace fs = std::filesystem;

namespace {

// Turns DOS names into host paths without keeping any state of its own. Split cuts a path into
// names; Walk takes them one by one along the caller's chain of directories, asking FindEntry for
// each name that is neither dots nor a mapped directory. Filesystem errors come back in a Lookup,
// sorted by StatusOf, so callers choose what to raise.
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

LookupStatus StatusOf(const std::error_code& ec) {
  if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) return LookupStatus::Missing;
  if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted) return LookupStatus::AccessDenied;
  return LookupStatus::Failed;
}

bool IsKind(fs::file_status status, EntryKind kind) {
  // Anything that is not a directory counts as a file, devices and pipes included.
  return fs::is_directory(status) == (kind == EntryKind::Directory);
}

Lookup Failure(LookupStatus status, fs::path path, int systemError) { return {status, std::move(path), systemError}; }

Lookup Failure(const std::error_code& ec, fs::path path) { return Failure(StatusOf(ec), std::move(path), ec.value()); }

}  // namespace

SplitPath Split(std::string_view path) {
  SplitPath split;
  split.absolute = !path.empty() && IsSeparator(path.front());
  split.endsWithSeparator = !path.empty() && IsSeparator(path.back());
  std::string name;
  for (char c : path) {
    if (!IsSeparator(c)) {
      name.push_back(c);
    } else if (!name.empty()) {
      split.names.push_back(std::move(name));
      name.clear();
    }
  }
  if (!name.empty()) split.names.push_back(std::move(name));
  return split;
}

std::string UpperName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

Lookup FindEntry(const fs::path& dir, std::string_view name, EntryKind kind) {
  if (name.empty()) return Failure(LookupStatus::Missing, dir, ENOENT);
  std::error_code ec;
  fs::path exact = dir / name;
  const fs::file_status exactStatus = fs::status(exact, ec);
  bool wrongKind = false;
  if (!ec && fs::exists(exactStatus)) {
    if (IsKind(exactStatus, kind)) return {LookupStatus::Found, std::move(exact), 0, exactStatus.type()};
    // Not final: with a directory SAVE and a file save, asking for the file SAVE goes on to find
    // save.
    wrongKind = true;
  } else if (ec && StatusOf(ec) != LookupStatus::Missing) {
    return Failure(ec, exact);
  }

  const std::string wanted = UpperName(name);
  fs::path best;
  fs::file_type bestType = fs::file_type::none;
  fs::directory_iterator it(dir, ec);
  if (ec) return Failure(ec, dir);
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path candidate = it->path();
    if (UpperName(candidate.filename().string()) != wanted) continue;
    std::error_code statusError;
    const fs::file_status status = fs::status(candidate, statusError);
    if (status.type() == fs::file_type::not_found) continue;  // a dangling link names nothing
    if (statusError || !IsKind(status, kind)) {
      wrongKind = true;
    } else if (best.empty() || candidate.filename() < best.filename()) {
      best = candidate;
      bestType = status.type();
    }
  }
  // A failed increment also ends the loop, so a partial scan is discarded here, even with a match
  // in hand.
  if (ec) return Failure(ec, dir);
  if (!best.empty()) return {LookupStatus::Found, best, 0, bestType};
  if (!wrongKind) return Failure(LookupStatus::Missing, exact, ENOENT);
  return Failure(LookupStatus::WrongKind, exact, kind == EntryKind::Directory ? ENOTDIR : EISDIR);
}

// Changes the chain in place, and steps taken before a failure stay: a caller that needs the old
// chain cuts it back or passes a copy. The chain must not be empty.
Lookup Walk(DirectoryChain& chain, const std::vector<std::string>& names, const DirectoryMap& mapped) {
  for (const std::string& name : names) {
    if (name == ".") continue;
    if (name == "..") {
      if (chain.size() <= 1) return Failure(LookupStatus::Missing, chain.back() / name, ENOENT);
      chain.pop_back();
      continue;
    }
    fs::path next;
    // Mappings apply only at the start directory and win over a real entry there; pushing the
    // target makes a later ".." return to the start directory, not to the target's host parent.
    auto map = chain.size() == 1 ? mapped.find(UpperName(name)) : mapped.end();
    if (map != mapped.end()) {
      std::error_code ec;
      if (!fs::is_directory(map->second, ec))
        return ec ? Failure(ec, map->second) : Failure(LookupStatus::Missing, map->second, ENOTDIR);
      next = map->second;
    } else {
      Lookup found = FindEntry(chain.back(), name, EntryKind::Directory);
      if (found.status != LookupStatus::Found) return found;
      next = std::move(found.path);
    }
    // Being a directory is not enough to enter it: search permission is tested too, for the
    // effective user.
    if (::faccessat(AT_FDCWD, next.c_str(), X_OK, AT_EACCESS) != 0)
      return Failure(LookupStatus::AccessDenied, next, errno);
    chain.push_back(std::move(next));
  }
  return {LookupStatus::Found, chain.back()};
}

}  // namespace tileeng::dos
