// SPDX-License-Identifier: GPL-2.0-or-later
// The battle wipe: all 18,104 lines and the final box, on the started game's screen, every line
// drawn (DrawEveryWipeLine) as where the window shows them.
// BM_BattleTransition draws them at this machine's speed (--wipe instant), the line work alone;
// BM_BattleTransitionPaced as the game does by default, the time of each line passing on a
// machine whose clock jumps to the moment asked for: what the pacing costs a headless run.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "ui/battle_transition.h"

namespace tileeng::bench {
namespace {

void Wipe(benchmark::State& state, DrawingPace pace) {
  StartedGame started;
  started.platform.display.SetDrawingPace(pace);
  TheWipeLines();  // worked out once for the program, before its first wipe
  for (auto _ : state) {
    DrawEveryWipeLine(started.platform.display, 0.0f);
    benchmark::ClobberMemory();
  }
}

void BM_BattleTransition(benchmark::State& state) { Wipe(state, DrawingPace::Instant); }
BENCHMARK(BM_BattleTransition)->Unit(benchmark::kMicrosecond);

void BM_BattleTransitionPaced(benchmark::State& state) { Wipe(state, DrawingPace::PeriodPc); }
BENCHMARK(BM_BattleTransitionPaced)->Unit(benchmark::kMicrosecond);

// The wipe's far ends alone (sine, cosine and the single-precision steps), without drawing.
void BM_WipeLineEnds(benchmark::State& state) {
  for (auto _ : state) {
    float sum = 0;
    ForEachWipeLine([&sum](float x, float y) { sum += x + y; });
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_WipeLineEnds)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tileeng::bench
