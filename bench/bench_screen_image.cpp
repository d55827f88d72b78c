// What a presented frame costs before scaling: the screen through the DAC into an ARGB8888
// texture of 320 x 200 (the DAC table is built afresh on every call, as the window does).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_game.h"
#include "platform/screen_image.h"

namespace tileeng::bench {
namespace {

void BM_ScreenToArgb8888(benchmark::State& state) {
  StartedGame started;
  std::vector<uint32_t> texture(static_cast<size_t>(kScreenWidth) * kScreenHeight);
  for (auto _ : state) {
    ScreenToArgb8888(started.hardware, texture.data(), kScreenWidth * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kVisibleBytes);
}
BENCHMARK(BM_ScreenToArgb8888)->Unit(benchmark::kMicrosecond);

void BM_DacToArgbTable(benchmark::State& state) {
  StartedGame started;
  for (auto _ : state) benchmark::DoNotOptimize(DacToArgbTable(started.hardware.dac));
}
BENCHMARK(BM_DacToArgbTable);

}  // namespace
}  // namespace tileeng::bench
