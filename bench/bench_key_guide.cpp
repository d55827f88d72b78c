// SPDX-License-Identifier: GPL-2.0-or-later
// What the key guide and the key picker add to a presented frame while they are shown: both
// drawn over a window-size picture (the window draws them after its own scaling).
#include <benchmark/benchmark.h>

#include <vector>

#include "port/key_guide.h"

namespace tileeng::bench {
namespace {

void BM_KeyGuideOverFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  std::vector<uint32_t> frame(static_cast<size_t>(width) * height, 0xFF336699);
  KeyPicker picker;
  picker.Show();
  const OverlayState overlay{true, &picker, {}, nullptr};
  for (auto _ : state) {
    DrawOverlay({frame.data(), static_cast<size_t>(width), width, height}, {0, 0, width, height}, overlay,
                GuideHost::Window);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_KeyGuideOverFrame)->Args({960, 720})->Args({1280, 960})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tileeng::bench
