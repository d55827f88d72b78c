// SPDX-License-Identifier: GPL-2.0-or-later
// What a presented frame costs before scaling: the 256 DAC colours as 0xFFRRGGBB words, which
// every present of the window builds afresh, and the RGBA picture of the browser's canvas (the
// same code the browser build times). The window's whole present is in bench_present.cpp.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "platform/screen_image.h"
#include "web/canvas_frame.h"

namespace tileeng::bench {
namespace {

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
