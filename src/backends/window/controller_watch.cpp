// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/controller_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <vector>

namespace tileeng {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPeriod = std::chrono::microseconds(kRefreshPeriod);

// Reads everything `fd` has ready; false once it is gone (a controller pulled out).
bool Drain(int fd) {
  char buffer[512];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) continue;
    if (got < 0 && errno == EINTR) continue;
    return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

}  // namespace

ControllerWatch::ControllerWatch(std::function<void()> wake, const char* inputDirectory) : wake_(std::move(wake)) {
  if (pipe2(changed_, O_CLOEXEC | O_NONBLOCK) != 0) changed_[0] = changed_[1] = -1;
  directory_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (directory_ >= 0 && inotify_add_watch(directory_, inputDirectory, IN_CREATE | IN_DELETE | IN_ATTRIB) < 0) {
    close(directory_);
    directory_ = -1;
  }
  thread_ = std::thread([this] { Run(); });
}

ControllerWatch::~ControllerWatch() {
  stopping_ = true;
  Changed();
  thread_.join();
  for (auto& [id, node] : nodes_) {
    if (node.fd >= 0) close(node.fd);
  }
  for (int fd : toClose_) close(fd);
  for (int fd : {changed_[0], changed_[1], directory_}) {
    if (fd >= 0) close(fd);
  }
}

// A node's descriptor is closed only by the watch's thread, between two polls, so that its
// number is never polled or read after it has gone to another file.
bool ControllerWatch::Add(int id, const char* node) {
  const int fd = node == nullptr ? -1 : open(node, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  {
    std::lock_guard lock(mutex_);
    if (auto old = nodes_.find(id); old != nodes_.end() && old->second.fd >= 0) toClose_.push_back(old->second.fd);
    nodes_[id].fd = fd;
  }
  Changed();
  return fd >= 0;
}

void ControllerWatch::Remove(int id) {
  {
    std::lock_guard lock(mutex_);
    const auto found = nodes_.find(id);
    if (found == nodes_.end()) return;
    if (found->second.fd >= 0) toClose_.push_back(found->second.fd);
    nodes_.erase(found);
  }
  Changed();
}

void ControllerWatch::Changed() {
  if (changed_[1] < 0) return;
  const char byte = 1;
  while (write(changed_[1], &byte, 1) < 0 && errno == EINTR) {
  }
}

void ControllerWatch::Run() {
  Clock::time_point lastWake = Clock::now() - kPeriod;
  std::vector<pollfd> fds;
  std::vector<int> ids;
  for (;;) {
    fds.clear();
    ids.clear();
    fds.push_back({changed_[0], POLLIN, 0});
    if (directory_ >= 0) fds.push_back({directory_, POLLIN, 0});
    {
      std::lock_guard lock(mutex_);
      for (int fd : toClose_) close(fd);
      toClose_.clear();
      for (const auto& [id, node] : nodes_) {
        if (node.fd < 0) continue;
        fds.push_back({node.fd, POLLIN, 0});
        ids.push_back(id);
      }
    }
    // Without an input directory to watch no controller with a node can come (SDL itself looks
    // there too); a virtual one is announced by SDL's own event.
    const int ready = poll(fds.data(), fds.size(), -1);
    if (ready < 0 && errno != EINTR) return;
    if (stopping_) return;
    // The nodes changed: look again before reading any (what they have stays ready).
    if (fds[0].revents != 0) {
      Drain(changed_[0]);
      continue;
    }

    bool news = false;
    size_t next = 1;
    if (directory_ >= 0) {
      if (fds[next].revents != 0) {
        Drain(directory_);
        news = true;
      }
      ++next;
    }
    for (size_t i = 0; next + i < fds.size(); ++i) {
      const pollfd& fd = fds[next + i];
      if (fd.revents == 0) continue;
      news = true;
      // A node that is gone is watched no more; SDL tells the window of the controller's end.
      if ((fd.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 || !Drain(fd.fd)) {
        std::lock_guard lock(mutex_);
        if (auto found = nodes_.find(ids[i]); found != nodes_.end() && found->second.fd == fd.fd) {
          toClose_.push_back(found->second.fd);
          found->second.fd = -1;
        }
      }
    }
    if (!news) continue;
    // At most once a display period: what comes meanwhile is read with it.
    const auto due = lastWake + kPeriod;
    if (Clock::now() < due) std::this_thread::sleep_until(due);
    if (stopping_) return;
    lastWake = Clock::now();
    wake_();
  }
}

}  // namespace tileeng
