// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The built programs run in a child process, as a person runs them, optionally under a file
// size limit: a write past the limit fails (EFBIG) as on a full disk, and raises SIGXFSZ in
// the program, never in the test.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tileeng::testing {

inline const std::filesystem::path kGameProgram = TILEENG_BINARY_DIR "/tileeng";
inline const std::filesystem::path kDataToolProgram = TILEENG_BINARY_DIR "/tileeng-data";

struct ProgramRun {
  int status = -1;  // the exit status, or 128 + the signal that ended the program
  std::string out;
  std::string err;
};

// What the program may use: the size of every file it writes, the size of its address space.
struct Limits {
  std::optional<rlim_t> fileBytes;
  std::optional<rlim_t> memoryBytes;
};
inline Limits FileSizeLimit(rlim_t bytes) { return {bytes, std::nullopt}; }
inline Limits MemoryLimit(rlim_t bytes) { return {std::nullopt, bytes}; }

// Runs `program` with `arguments`, standard input empty, its output through pipes (which no
// file size limit applies to), under `limits`.
inline ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                             Limits limits = {}) {
  int outPipe[2], errPipe[2];
  if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    const int input = ::open("/dev/null", O_RDONLY);
    ::dup2(input, 0);
    ::dup2(outPipe[1], 1);
    ::dup2(errPipe[1], 2);
    ::signal(SIGXFSZ, SIG_DFL);  // as a program starts from a shell
    auto limit = [](int resource, std::optional<rlim_t> value) {
      struct rlimit current {};
      ::getrlimit(resource, &current);
      if (value) current.rlim_cur = *value;
      ::setrlimit(resource, &current);
    };
    limit(RLIMIT_FSIZE, limits.fileBytes);
    limit(RLIMIT_AS, limits.memoryBytes);
    std::vector<char*> argv;
    std::string name = program.string();
    argv.push_back(name.data());
    std::vector<std::string> words = arguments;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execv(name.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  ProgramRun run;
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* texts[2] = {&run.out, &run.err};
  for (int open = 2; open > 0;) {
    if (::poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char chunk[4096];
      const ssize_t got = ::read(fds[i].fd, chunk, sizeof chunk);
      if (got > 0) {
        texts[i]->append(chunk, static_cast<size_t>(got));
        continue;
      }
      ::close(fds[i].fd);
      fds[i].fd = -1;
      --open;
    }
  }
  int raw = 0;
  ::waitpid(child, &raw, 0);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return run;
}

}  // namespace tileeng::testing
