// SPDX-License-Identifier: GPL-2.0-or-later
// The controllers' watch with a FIFO standing in for a controller's device node: it wakes the
// window when the node has input and when the input directory changes, never for a quiet node.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "support/game_fixture.h"
#include "window/controller_watch.h"

namespace tileeng {
namespace {

using namespace std::chrono_literals;

class ControllerWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    node_ = (dir_.path() / "event7").string();
    ASSERT_EQ(mkfifo(node_.c_str(), 0600), 0);
    // Kept open for writing, so that the watch's end of the FIFO never sees it hung up.
    writer_ = open(node_.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer_, 0);
    // The node lies outside the input directory: a FIFO's writes change its times, which the
    // look at that directory would see.
    std::filesystem::create_directory(input_);
    watch_ = std::make_unique<ControllerWatch>([this] { ++wakes_; }, input_.c_str());
  }
  void TearDown() override {
    watch_.reset();
    close(writer_);
  }

  // Waits up to a few seconds (a loaded machine) for the wakes to reach `count`.
  bool WokenAtLeast(int count) {
    for (auto waited = 0ms; waited < 5000ms; waited += 5ms) {
      if (wakes_ >= count) return true;
      std::this_thread::sleep_for(5ms);
    }
    return false;
  }
  // The wakes that come in `span` from now.
  int WakesDuring(std::chrono::milliseconds span) {
    const int before = wakes_;
    std::this_thread::sleep_for(span);
    return wakes_ - before;
  }

  testing::TempDir dir_;
  std::string node_;
  std::filesystem::path input_ = dir_.path() / "input";
  int writer_ = -1;
  std::atomic<int> wakes_{0};
  std::unique_ptr<ControllerWatch> watch_;
};

TEST_F(ControllerWatchTest, InputOnTheNodeWakesOnceAndAQuietNodeNever) {
  watch_->Add(1, node_.c_str());
  EXPECT_EQ(WakesDuring(150ms), 0) << "a quiet node";
  ASSERT_EQ(write(writer_, "abc", 3), 3);
  EXPECT_TRUE(WokenAtLeast(1));
  EXPECT_EQ(WakesDuring(150ms), 0) << "the input was read with the wake";
  watch_->Remove(1);
  ASSERT_EQ(write(writer_, "d", 1), 1);
  EXPECT_EQ(WakesDuring(150ms), 0) << "a controller removed is watched no more";
}

// A controller the watch cannot watch is said so, for the window to read it on its own clock;
// the watch itself stays asleep.
TEST_F(ControllerWatchTest, AControllerWithoutAReadableNodeIsLeftToTheWindow) {
  EXPECT_FALSE(watch_->Add(2, nullptr)) << "a virtual controller";
  EXPECT_FALSE(watch_->Add(3, (dir_.path() / "gone").c_str()));
  EXPECT_TRUE(watch_->Add(1, node_.c_str()));
  EXPECT_EQ(WakesDuring(150ms), 0);
}

TEST_F(ControllerWatchTest, ANodeAppearingInTheInputDirectoryWakes) {
  std::ofstream(input_ / "event8") << "";
  EXPECT_TRUE(WokenAtLeast(1)) << "a controller plugged in";
}

}  // namespace
}  // namespace tileeng
