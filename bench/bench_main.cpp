// SPDX-License-Identifier: GPL-2.0-or-later
// Google Benchmark's main, and one extra mode for scripts/bench.sh:
//   tileeng_bench --write-play DIR
// writes the bench game directory to DIR/game, the long play to DIR/play.txt (with its clock in
// DIR/play.clock) and a script that dumps the first frame to DIR/first_frame.txt, so that the
// same runs can be measured as whole processes of the program; and
//   tileeng_bench --wipe-once
// draws one battle wipe at this machine's speed on a started game, for an instruction count of
// exactly one call (valgrind --tool=callgrind --toggle-collect=...DrawEveryWipeLine...).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "bench_game.h"
#include "headless_play.h"
#include "ui/battle_transition.h"

namespace {

std::string ClockText(tileeng::Micros t) {
  const long long hundredths = t / 10000;
  char text[64];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%02lld", hundredths / 360000, hundredths / 6000 % 60,
                hundredths / 100 % 60, hundredths % 100);
  return text;
}

int WritePlay(const std::filesystem::path& dir) {
  using namespace tileeng;
  std::filesystem::create_directories(dir);
  testing::MakeGameDirectory(dir / "game", bench::BenchMap());
  const bench::HeadlessPlay play = bench::FindHeadlessPlay(dir / "game", dir, bench::kPlayLaps);
  testing::WriteText(dir / "play.txt", play.script);
  testing::WriteText(dir / "play.expected", play.expected);
  testing::WriteText(dir / "play.clock", ClockText(play.clock) + "\n");
  testing::WriteText(dir / "first_frame.txt", "dump " + (dir / "first_frame.bin").string() + "\n");
  std::printf("%s: %d steps, %d battles, %d menu visits, %d saves, %d loads, %.1f virtual seconds\n",
              (dir / "play.txt").c_str(), play.steps, play.battles, play.menuVisits, play.saves, play.loads,
              static_cast<double>(play.virtualMicros) * 1e-6);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--wipe-once") {
    tileeng::bench::StartedGame started;
    started.platform.display.SetDrawingPace(tileeng::DrawingPace::Instant);
    tileeng::TheWipeLines();  // worked out once for the program, outside the call counted
    tileeng::DrawEveryWipeLine(started.platform.display, 0.0f);
    return 0;
  }
  if (argc == 3 && std::string_view(argv[1]) == "--write-play") return WritePlay(argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
