// SPDX-License-Identifier: GPL-2.0-or-later
// The walking view: the whole redraw, and the one image put it is made of.
#include <benchmark/benchmark.h>

#include "bench_game.h"

namespace tileeng::bench {
namespace {

void BM_DrawView(benchmark::State& state) {
  StartedGame started;
  for (auto _ : state) {
    started.game.DrawView();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 242);  // 240 tiles, the mask, the hero
}
BENCHMARK(BM_DrawView);

// One 16 x 16 tile image put with the copy action, as DrawTile does it, at each place of the
// view in turn.
void BM_PutImageTileCopy(benchmark::State& state) {
  StartedGame started;
  const auto& tile = started.game.images[18].bytes;
  Display& display = started.platform.display;
  int square = 0;
  for (auto _ : state) {
    display.PutImage(static_cast<int16_t>(16 * (square / 12)), static_cast<int16_t>(16 * (square % 12)), tile,
                     BlitAction::Copy);
    benchmark::ClobberMemory();
    square = square == 239 ? 0 : square + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PutImageTileCopy);

}  // namespace
}  // namespace tileeng::bench
