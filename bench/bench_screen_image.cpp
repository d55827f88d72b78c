// What a presented frame costs before scaling: the screen through the DAC into an ARGB8888
// texture of 320 x 200 (the DAC table is built afresh on every call, as the window does), and
// into the RGBA picture of the browser's canvas (the same code the browser build times).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_game.h"
#include "platform/screen_image.h"
#include "platform/web/canvas_frame.h"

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

void BM_CanvasFrameUpdate(benchmark::State& state) {
  StartedGame started;
  CanvasFrame frame;
  for (auto _ : state) {
    frame.Invalidate();
    frame.Update(started.hardware);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kVisibleBytes);
}
BENCHMARK(BM_CanvasFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_DacToArgbTable(benchmark::State& state) {
  StartedGame started;
  for (auto _ : state) benchmark::DoNotOptimize(DacToArgbTable(started.hardware.dac));
}
BENCHMARK(BM_DacToArgbTable);

}  // namespace
}  // namespace tileeng::bench
