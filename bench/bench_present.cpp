// SPDX-License-Identifier: GPL-2.0-or-later
// The window's whole present as our code does it: the DAC table, every screen pixel through it
// and scaled with nearest neighbour into an image of the window's size, repeated rows copied,
// bars. What SDL does after it is a copy of that image to the display.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_game.h"
#include "window/picture_layout.h"
#include "window/picture_scaler.h"

namespace tileeng::bench {
namespace {

void Present(benchmark::State& state, int width, int height, bool squarePixels = false) {
  StartedGame started;
  PictureScaler scaler;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  const OutputImage out{pixels.data(), width, height, static_cast<size_t>(width) * sizeof(uint32_t)};
  const PictureRect picture = FitPicture(width, height, squarePixels, false);
  for (auto _ : state) {
    scaler.Scale(started.hardware, picture, out);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(pixels.size() * sizeof(uint32_t)));
}

// One output pixel a screen pixel: the conversion through the DAC alone.
void BM_Present_320x200(benchmark::State& state) { Present(state, 320, 200, true); }
BENCHMARK(BM_Present_320x200)->Unit(benchmark::kMicrosecond);

// The default window: x3 across, screen rows 4 and 3 output rows high.
void BM_Present_960x720(benchmark::State& state) { Present(state, 960, 720); }
BENCHMARK(BM_Present_960x720)->Unit(benchmark::kMicrosecond);

// x4 across, rows 5 and 4 high.
void BM_Present_1280x960(benchmark::State& state) { Present(state, 1280, 960); }
BENCHMARK(BM_Present_1280x960)->Unit(benchmark::kMicrosecond);

// Full screen on a 1920 x 1080 display: the 4:3 picture 1440 x 1080 (x4.5 across, no whole
// factor) between bars.
void BM_Present_1920x1080(benchmark::State& state) { Present(state, 1920, 1080); }
BENCHMARK(BM_Present_1920x1080)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tileeng::bench
