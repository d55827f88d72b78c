// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// DOS names on a host file system: paths split at "\" or "/", names matched without regard to
// case, and the walk from one directory to another.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tileeng::dos {

struct SplitPath {
  bool absolute = false;  // starts with a separator
  bool endsWithSeparator = false;
  std::vector<std::string> names;  // empty names (doubled separators) dropped
};
SplitPath Split(std::string_view path);

// ASCII upper case, the form in which DOS compares names.
std::string UpperName(std::string_view name);

enum class EntryKind { Directory, File };
enum class LookupStatus { Found, Missing, WrongKind, AccessDenied, Failed };

struct Lookup {
  LookupStatus status = LookupStatus::Missing;
  std::filesystem::path path;  // what was found; on failure, the host path that failed
  int systemError = 0;         // on failure, the errno value that says why
  // What was found, links followed.
  std::filesystem::file_type type = std::filesystem::file_type::none;
};

// The entry of host directory `dir` that the DOS name `name` means: the exact name if it is of
// the wanted kind, else the first in name order that matches without regard to case.
Lookup FindEntry(const std::filesystem::path& dir, std::string_view name, EntryKind kind);

// The host directories from the start directory (front) down to a current one (back).
using DirectoryChain = std::vector<std::filesystem::path>;
// Upper-case DOS names directly inside the start directory that stand for other host directories.
using DirectoryMap = std::map<std::string, std::filesystem::path>;

// Walks `names` down from the back of `chain`: ".." goes up one level, "." stays, any other name
// must be a directory. The start directory is the top: ".." there fails as Missing.
Lookup Walk(DirectoryChain& chain, const std::vector<std::string>& names, const DirectoryMap& mapped);

}  // namespace tileeng::dos
