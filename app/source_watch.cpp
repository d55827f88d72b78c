// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/source_watch.h"

#include <sys/stat.h>

#include <string>
#include <system_error>

namespace tileeng {
namespace {

// Dot files (editors' swap files, version control) and "name~" backups change as a source is
// edited without being one.
bool IsSourceName(const std::string& name) { return !name.empty() && name.front() != '.' && name.back() != '~'; }

}  // namespace

SourceWatch::SourceWatch(std::filesystem::path folder) : folder_(std::move(folder)) { last_ = Look(); }

bool SourceWatch::Changed() {
  Snapshot now = Look();
  const bool changed = now != last_;
  last_ = std::move(now);
  return changed;
}

SourceWatch::Snapshot SourceWatch::Look() {
  namespace fs = std::filesystem;
  Snapshot files;
  truncated_ = false;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder_, fs::directory_options::skip_permission_denied, ec);
  // A folder that cannot be read looks empty: its sources are gone, and the build says why.
  for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    std::error_code entryError;  // an entry that vanished as it was looked at is skipped
    if (!IsSourceName(entry.path().filename().string())) {
      if (entry.is_directory(entryError)) it.disable_recursion_pending();
      continue;
    }
    if (entry.is_directory(entryError)) continue;
    // One stat a file, following a link to the file it names.
    struct stat info {};
    if (::stat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (files.size() == kMaxWatchedFiles) {
      truncated_ = true;
      break;
    }
    files.emplace(entry.path().native(), Stamp{info.st_mtim.tv_sec, info.st_mtim.tv_nsec, info.st_size});
  }
  return files;
}

}  // namespace tileeng
