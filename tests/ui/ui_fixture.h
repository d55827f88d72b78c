// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A started game over a fake machine, with keys typed at chosen moments and a hook that sees
// every wait of the game (the moment a screen is on show and waiting for a key).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/platform.h"
#include "support/fake_machine.h"
#include "support/game_fixture.h"
#include "support/key_presses.h"
#include "ui/screens.h"

namespace tileeng::testing {

inline constexpr Micros kSecond = 1000000;

class ObservedMachine : public FakeMachine {
 public:
  using FakeMachine::FakeMachine;
  void Service(WaitKind kind, Micros until) override {
    if (onWait) onWait(kind);
    FakeMachine::Service(kind, until);
  }
  std::function<void(WaitKind)> onWait;
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeGameDirectory(dir.path(), GrassMap());
    platform = std::make_unique<Platform>(hardware, machine, dir.path());
    game = std::make_unique<Game>(*platform, MakeScreenHooks());
    game->StartUp();
    machine.endAt = machine.Now() + 600 * kSecond;  // a screen that never returns fails the test
    machine.onWait = [this](WaitKind kind) { Observe(kind); };
  }

  void Observe(WaitKind kind) {
    if (kind == WaitKind::Sleep && !inSleep) {
      ++sleeps;
      if (!sleepShot) sleepShot = std::make_unique<Hardware>(hardware);
    }
    inSleep = kind == WaitKind::Sleep;
    if (kind == WaitKind::Retrace && !retraceShot) retraceShot = std::make_unique<Hardware>(hardware);
    while (shots.size() < shotTimes.size() && machine.Now() >= shotTimes[shots.size()])
      shots.push_back(std::make_unique<Hardware>(hardware));
  }

  // Keys already waiting in the queue when the screen starts.
  void Type(std::initializer_list<KeyPress> keys) {
    for (const KeyPress& key : keys) machine.PressAt(machine.Now(), key);
  }
  // A key that goes down `after` from now, once the screen has been waiting for a while.
  void TypeLater(Micros after, KeyPress key) { machine.PressAt(machine.Now() + after, key); }

  // Copies of the machine, screen and all, at the first wait at or after each moment (counted
  // from now).
  void ShotsAt(std::initializer_list<Micros> afters) {
    shots.clear();
    shotTimes.clear();
    for (Micros after : afters) shotTimes.push_back(machine.Now() + after);
  }
  const Hardware& Shot(size_t i) const {
    if (i >= shots.size()) throw std::out_of_range("shot " + std::to_string(i) + " never taken");
    return *shots[i];
  }

  std::filesystem::path Saved() const { return dir.path() / "saved"; }

  TempDir dir;
  Hardware hardware;
  ObservedMachine machine{hardware};
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Game> game;
  std::vector<Micros> shotTimes;
  std::vector<std::unique_ptr<Hardware>> shots;
  int sleeps = 0;                         // one-second sleeps begun
  std::unique_ptr<Hardware> sleepShot;    // the machine at the start of the first sleep
  std::unique_ptr<Hardware> retraceShot;  // the machine at the first retrace wait (a fade)
  bool inSleep = false;
};

// Makes a directory refuse new files while it lives: by its permissions, or (for root, whom
// permissions do not stop) by the immutable attribute.
class ReadOnlyDirectory {
 public:
  explicit ReadOnlyDirectory(const std::filesystem::path& path) : path_(path) {
    if (geteuid() != 0) {
      std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
      active_ = true;
    } else {
      active_ = SetImmutable(true);
    }
  }
  ~ReadOnlyDirectory() {
    if (!active_) return;
    if (geteuid() != 0)
      std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    else
      SetImmutable(false);
  }
  bool active() const { return active_; }

 private:
  bool SetImmutable(bool on) {
    const int fd = open(path_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return ok;
  }
  std::filesystem::path path_;
  bool active_ = false;
};

}  // namespace tileeng::testing
