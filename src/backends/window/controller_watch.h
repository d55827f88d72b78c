// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Game controllers without a millisecond poll. Left to itself, SDL looks at every open
// joystick each millisecond of an event wait, which wakes the idle window a thousand times a
// second. The window has SDL leave them alone (SDL_HINT_AUTO_UPDATE_JOYSTICKS) and this watch
// says when to read them: a thread that sleeps in poll() on each controller's device node and
// on /dev/input (controllers plugged in or pulled out), and calls `wake` when one of them has
// something to say, at most once a display period. A controller without a node it can read (a
// virtual one) the window reads on its own clock (GameControllers::NextReadAt).
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/machine.h"

namespace tileeng {

class ControllerWatch {
 public:
  // `wake` runs on the watch's own thread.
  explicit ControllerWatch(std::function<void()> wake, const char* inputDirectory = "/dev/input");
  ControllerWatch(const ControllerWatch&) = delete;
  ControllerWatch& operator=(const ControllerWatch&) = delete;
  ~ControllerWatch();

  // Watches controller `id` through its device node; false when there is none it can read.
  bool Add(int id, const char* node);
  void Remove(int id);

 private:
  struct Node {
    int fd = -1;  // -1: no node to watch
  };
  void Run();
  void Changed();  // wakes the thread to look at its nodes again

  std::function<void()> wake_;
  std::mutex mutex_;
  std::map<int, Node> nodes_;  // by controller id, under mutex_
  std::vector<int> toClose_;   // descriptors the thread closes before its next poll, under mutex_
  std::atomic<bool> stopping_{false};
  int changed_[2] = {-1, -1};  // a pipe: the thread's own wake
  int directory_ = -1;         // inotify on the input directory, -1 without it
  std::thread thread_;
};

}  // namespace tileeng
