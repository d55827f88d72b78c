// SPDX-License-Identifier: GPL-2.0-or-later
// Live reload on real time: from a map source saved to the new world in screen memory, as the
// window's walking loop sees it (a key poll about every millisecond, the sources looked at
// every kSourceLookInterval), each save at another moment of the look interval. The window
// then presents it within one refresh period. Counter: the slowest save of the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "app/live_reload.h"
#include "bench_game.h"

namespace tileeng::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The machine clock on real time, as the window's is.
class RealClockMachine : public Machine {
 public:
  Micros Now() const override {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_).count();
  }
  Micros TimeOfDayAtStart() const override { return 12LL * 3600 * 1000000; }
  void Service(WaitKind, Micros) override {}
  void EnterGraphicsMode() override {}
  void LeaveGraphicsMode() override {}
  bool Interactive() const override { return false; }

 private:
  Clock::time_point start_ = Clock::now();
};

void BM_LiveReloadSaveToPicture(benchmark::State& state) {
  testing::TempDir dir;
  const fs::path sources = dir.path() / "src";
  fs::copy(TILEENG_DATA_SOURCES, sources, fs::copy_options::recursive);
  testing::MakeGameDirectory(dir.path() / "game", BenchMap());
  Hardware hardware;
  RealClockMachine machine;
  Platform platform(hardware, machine, dir.path() / "game");
  Game game(platform, ScreenHooks{});
  game.StartUp();
  int taken = 0;
  std::string failed;
  LiveReload reload(
      sources,
      [&](const std::string& message, const std::string&) {
        if (message.starts_with("took "))
          ++taken;
        else
          failed = message;
      },
      state.range(0) == 1 ? fs::path("/dev/shm") : dir.path());

  const fs::path mapSource = sources / "map.txt";
  const std::string map = testing::ReadFileText(mapSource);
  std::string edited = map;
  edited[edited.find("....", edited.find("start:")) + 1] = 'T';  // a tree on the first grass of the map
  std::mt19937 phase(31);                                        // where in the look interval each save falls
  double slowest = 0;
  int saves = 0;
  for (auto _ : state) {
    std::this_thread::sleep_for(std::chrono::microseconds(phase() % kSourceLookInterval));
    const uint64_t picture = hardware.pictureChanges;
    const int before = taken;
    const Clock::time_point saved = Clock::now();
    testing::WriteText(mapSource, ++saves % 2 ? edited : map);
    while (taken == before && failed.empty()) {
      reload.Poll(game);
      if (taken == before) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - saved).count();
    if (!failed.empty() || hardware.pictureChanges == picture) {
      state.SkipWithError(failed.empty() ? "the picture did not change" : failed.c_str());
      break;
    }
    state.SetIterationTime(seconds);
    slowest = std::max(slowest, seconds);
  }
  state.counters["slowest_ms"] = slowest * 1000;
}
// Built into a folder on the disk of the temporary folder (0) or in memory (1: /dev/shm, a tmpfs
// as $XDG_RUNTIME_DIR is in a desktop session), where the build's writes need not reach a disk.
BENCHMARK(BM_LiveReloadSaveToPicture)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
}  // namespace tileeng::bench
