// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/game_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "assets/game_layout.h"
#include "platform/dos_path.h"
#include "platform/text_words.h"
#include "platform/whole_file.h"

namespace tileeng {
namespace fs = std::filesystem;

namespace {

bool IsDirectory(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// A directory named by the player: its absence and a file in its place are told apart.
Result<GameDirectory> NamedDirectory(const fs::path& dir, const std::string& givenBy) {
  if (IsDirectory(dir)) return GameDirectory{dir, std::nullopt, std::nullopt};
  std::error_code ec;
  const bool exists = fs::exists(dir, ec);
  return HostError{"the game directory " + Escaped(dir.string()) + " given by " + givenBy +
                   (exists ? " is not a directory" : " does not exist")};
}

// The build tree's or the installed game: its saved games go into the user's data folder.
GameDirectory SavingInTheUserFolder(const fs::path& dir, const std::optional<fs::path>& userData) {
  GameDirectory found{dir, std::nullopt, std::nullopt};
  if (userData)
    found.savedDirectory = *userData / layout::SavedDirectoryPath();
  else
    found.savesRefused = "no folder for saved games: neither XDG_DATA_HOME nor HOME names an absolute directory";
  return found;
}

// All `size` bytes to `fd`.
bool WriteAll(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(fd, bytes, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes += put;
    size -= static_cast<size_t>(put);
  }
  return true;
}

// A copy of the regular file `from` at `to`, with its permission bits, as fs::copy_file makes
// one; a failure leaves the game uncopied or cut short. The browser's library copies through
// file streams, which would bring all its locales into the page.
void CopyFile(const fs::path& from, const fs::path& to) {
  const Result<OpenedFile> opened = OpenRegularFile(from);
  if (!opened) return;
  const int in = opened->fd;
  struct stat status {};
  const int out = ::fstat(in, &status) == 0
                      ? ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, status.st_mode & 07777)
                      : -1;
  if (out >= 0) {
    char buffer[16384];
    ssize_t got = 0;
    while ((got = ::read(in, buffer, sizeof buffer)) > 0 && WriteAll(out, buffer, static_cast<size_t>(got))) {
    }
    ::close(out);
  }
  ::close(in);
}

}  // namespace

Result<GameDirectory> FindGameDirectory(const GameDirectorySearch& search) {
  if (search.dataOption) return NamedDirectory(*search.dataOption, "--data");
  if (search.environment) return NamedDirectory(*search.environment, "TILEENG_DATA");
  const fs::path built = search.executableDirectory / "game";
  if (IsDirectory(built)) return SavingInTheUserFolder(built, search.userDataDirectory);
  const fs::path installed = (search.executableDirectory / ".." / "share" / "tileeng" / "game").lexically_normal();
  if (IsDirectory(installed)) return SavingInTheUserFolder(installed, search.userDataDirectory);
  return HostError{"no game directory found: looked for " + Escaped(built.string()) + " and " +
                   Escaped(installed.string()) + "; name one with --data DIR or TILEENG_DATA"};
}

fs::path ExecutableDirectory() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec);
  return self.parent_path();
}

Status PrepareSavedDirectory(const fs::path& game, const fs::path& userSaved) {
  std::error_code ec;
  fs::create_directories(userSaved, ec);
  if (!IsDirectory(userSaved))
    return HostError{"cannot make the saved-games directory " + Escaped(userSaved.string()) + ": " +
                     (ec ? ec.message() : std::string("not a directory"))};
  dos::Lookup own = dos::FindEntry(game, layout::kSavedDirectory, dos::EntryKind::Directory);
  if (own.status != dos::LookupStatus::Found) return Ok();
  for (const auto& entry : fs::directory_iterator(own.path, ec)) {
    const fs::path name = entry.path().filename();
    if (name.string().starts_with('.')) continue;  // a temporary of a save, never a game
    const fs::path target = userSaved / name;
    if (entry.is_regular_file(ec) && !fs::exists(target, ec)) CopyFile(entry.path(), target);
  }
  return Ok();
}

void PrepareSavedGames(GameDirectory& game) {
  if (!game.savedDirectory) return;
  if (Status prepared = PrepareSavedDirectory(game.path, *game.savedDirectory); !prepared) {
    game.savesRefused = prepared.error().message;
    game.savedDirectory.reset();
  }
}

}  // namespace tileeng
