// SPDX-License-Identifier: GPL-2.0-or-later
// Whole headless runs through RunGame in this process: a long play, and the first frame.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <memory>

#include "bench_game.h"
#include "headless/headless_machine.h"
#include "headless_play.h"
#include "support/scenario_support.h"

namespace tileeng::bench {
namespace {

double PeakRssBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0;  // kilobytes on Linux
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct PlaySetup {
  testing::TempDir dir;
  HeadlessPlay play;
  double findSeconds = 0;  // how long finding the play took
};

// Found once; every repetition plays the same script.
const PlaySetup& Setup() {
  static const std::unique_ptr<PlaySetup> setup = [] {
    auto s = std::make_unique<PlaySetup>();
    testing::MakeGameDirectory(s->dir.path() / "game", BenchMap());
    const auto start = std::chrono::steady_clock::now();
    s->play = FindHeadlessPlay(s->dir.path() / "game", s->dir.path(), kPlayLaps);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    s->findSeconds = took.count();
    return s;
  }();
  return *setup;
}

void BM_HeadlessPlay(benchmark::State& state) {
  const PlaySetup& setup = Setup();
  const HeadlessPlay& play = setup.play;
  const auto scriptFile = setup.dir.path() / "timed.txt";
  const double cpuStart = CpuSeconds();
  for (auto _ : state) {
    testing::RunResult run = testing::RunScript(setup.dir.path() / "game", scriptFile, play.script, play.clock);
    if (run.status != 0 || run.out != play.expected) {
      state.SkipWithError("the play did not go as found");
      break;
    }
  }
  const double cpuSeconds = CpuSeconds() - cpuStart;
  const double virtualSeconds = static_cast<double>(play.virtualMicros) * 1e-6;
  const double played = virtualSeconds * static_cast<double>(state.iterations());
  state.counters["virtual_s"] = virtualSeconds;
  // Virtual seconds a real second: by the wall clock, which includes waiting for the disk
  // (every save is flushed to it), and by the processor time of this process alone.
  state.counters["x_real_time"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
  state.counters["x_cpu_time"] = cpuSeconds > 0 ? played / cpuSeconds : 0;
  state.counters["find_s"] = setup.findSeconds;
  state.counters["steps"] = play.steps;
  state.counters["battles"] = play.battles;
  state.counters["menus"] = play.menuVisits;
  state.counters["saves"] = play.saves;
  state.counters["loads"] = play.loads;
  state.counters["peak_rss"] = benchmark::Counter(PeakRssBytes(), benchmark::Counter::kDefaults,
                                                  benchmark::Counter::kIs1024);
}
BENCHMARK(BM_HeadlessPlay)->Unit(benchmark::kMillisecond)->UseRealTime();

// Start-up to the first frame: a script whose first command dumps the screen, and then ends.
void BM_HeadlessFirstFrame(benchmark::State& state) {
  testing::TempDir dir;
  testing::MakeGameDirectory(dir.path() / "game", BenchMap());
  const std::string script = "dump " + (dir.path() / "first.bin").string() + "\n";
  for (auto _ : state) {
    testing::RunResult run = testing::RunScript(dir.path() / "game", dir.path() / "first.txt", script, kNoon);
    if (run.status != 0) {
      state.SkipWithError("the first frame run failed");
      break;
    }
  }
}
BENCHMARK(BM_HeadlessFirstFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace tileeng::bench
