// SPDX-License-Identifier: GPL-2.0-or-later
// The browser build's hot paths, timed in the browser on the same game as the native
// benchmarks: the walking view, the canvas picture of a present and its put on the canvas.
// The figures go to the page (tileengBench) and to the console as one JSON line.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench_game.h"
#include "web/canvas_frame.h"
#include "web/page_calls.h"

// JavaScript, which clang-format would take for C++.
// clang-format off
EM_JS(void, tileeng_bench_result, (const char* json), { window.tileengBench = JSON.parse(UTF8ToString(json)); });
// clang-format on

namespace {

// Median over batches of the time of one call in nanoseconds; each batch runs for about
// 200 ms, as the page's clock counts in steps of 0.1 ms.
double MedianNanos(const std::function<void()>& call) {
  for (int i = 0; i < 20; ++i) call();
  std::vector<double> batches;
  for (int batch = 0; batch < 7; ++batch) {
    long calls = 0;
    const double start = emscripten_get_now();
    double now = start;
    while (now - start < 200.0) {
      for (int i = 0; i < 16; ++i) call();
      calls += 16;
      now = emscripten_get_now();
    }
    batches.push_back((now - start) * 1e6 / static_cast<double>(calls));
  }
  std::sort(batches.begin(), batches.end());
  return batches[batches.size() / 2];
}

}  // namespace

int main() {
  tileeng::bench::StartedGame started;
  tileeng::CanvasFrame frame;
  const double drawView = MedianNanos([&] { started.game.DrawView(); });
  const double picture = MedianNanos([&] {
    frame.Invalidate();
    frame.Update(started.hardware);
  });
  const double present = MedianNanos([&] {
    frame.Invalidate();
    frame.Update(started.hardware);
    tileeng::page::PutFrame(frame.Rgba());
  });
  const std::string json = "{\"DrawView\":" + std::to_string(drawView) +
                           ",\"CanvasFrameUpdate\":" + std::to_string(picture) +
                           ",\"Present\":" + std::to_string(present) + "}";
  std::printf("%s\n", json.c_str());
  tileeng_bench_result(json.c_str());
  return 0;
}
