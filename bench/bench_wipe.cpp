// The battle wipe: all 18,104 lines and the final box, on the started game's screen.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "ui/battle_transition.h"

namespace tileeng::bench {
namespace {

void BM_BattleTransition(benchmark::State& state) {
  StartedGame started;
  for (auto _ : state) {
    BattleTransition(started.platform.display, 0.0f);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BattleTransition)->Unit(benchmark::kMicrosecond);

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
