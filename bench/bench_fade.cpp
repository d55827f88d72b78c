// SPDX-License-Identifier: GPL-2.0-or-later
// One frame of a palette fade: 768 components computed and written through the DAC ports.
#include <benchmark/benchmark.h>

#include "assets/palette_effects.h"
#include "bench_game.h"

namespace tileeng::bench {
namespace {

constexpr int kSteps = 32;

// The frame itself, n cycling through 0 .. steps like the yardstick's fade frame.
void BM_FadeFrame(benchmark::State& state) {
  StartedGame started;
  const std::array<int, 3> green = {0, 63, 5};
  int n = 0;
  for (auto _ : state) {
    WriteFadeFrame(started.platform.display, started.game.paletteStore, green, n, kSteps);
    benchmark::ClobberMemory();
    n = n == kSteps ? 0 : n + 1;
  }
  state.SetItemsProcessed(state.iterations() * 768);
}
BENCHMARK(BM_FadeFrame);

// A whole FadeToColour, reported per frame (steps + 1 fade frames and the final solid one).
// Time jumps straight to each retrace edge the waits ask for, so what remains of the waits is
// their status polls (about 16 a frame), not time spent waiting.
void BM_FadeToColourPerFrame(benchmark::State& state) {
  StartedGame started;
  for (auto _ : state) {
    FadeToColour(started.platform.display, started.game.paletteStore, {0, 63, 5}, kSteps);
    benchmark::ClobberMemory();
  }
  state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * (kSteps + 2),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FadeToColourPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tileeng::bench
