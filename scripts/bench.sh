#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the bench preset's benchmarks and runs them; then times whole headless runs of the
# program (the first frame, and the long play) with their peak memory; with --yardstick also
# runs the reference kernels side by side with ours and prints the ratios; with --web also
# builds the browser page and measures it in headless Chromium (weight, first frame, idle CPU,
# the fades, a hidden page, the view and the present in WebAssembly beside the native figures).
#
#   scripts/bench.sh [--yardstick] [--window] [--web] [--long-steps N] [--out DIR] [--runs N]
#                    [--rounds N] [--yard-rounds N] [--against BUILD_DIR] [BENCHMARK ARGS...]
#
#   --yardstick   also the reference kernels (YARDSTICK_DIR/limits.cpp, default ../shared/bench
#                 next to the project), built here: each round runs our paired benchmarks and
#                 then the kernels (the order swapped every round), each pair's ratio is taken
#                 within its round and the median of the rounds printed; then one callgrind run
#                 of each paired benchmark on either side, for the instructions of one call
#   --window      also measure the window on a private X server (scripts/window_figures.sh),
#                 with a virtual game controller
#   --web         also the browser page (needs the packages of scripts/bootstrap.sh test)
#   --long-steps N  the peak memory of a play of N steps (default 10,000; 0 leaves it out)
#   --against DIR another build (its DIR/tileeng) timed on the long play and the longest script
#                 beside this one, alternately, 5 rounds: the median of the rounds' ratios
#   --out DIR     where results go (default: a new temporary folder)
#   --runs N      how many times each whole-process run is repeated (default 20)
#   --rounds N    rounds of the window's figures, each figure the median (default 5)
#   --yard-rounds N  rounds side by side with the reference kernels (default 5)
# Other arguments go to tileeng_bench, e.g. --benchmark_filter=DrawView.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
yardstick=0
web=0
window=0
long_steps=10000
out=""
runs=20
rounds=5
yard_rounds=5
against=""
bench_args=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --yardstick) yardstick=1 ;;
    --web) web=1 ;;
    --window) window=1 ;;
    --long-steps) long_steps="$2"; shift ;;
    --rounds) rounds="$2"; shift ;;
    --yard-rounds) yard_rounds="$2"; shift ;;
    --against) against="$2"; shift ;;
    --out) out="$2"; shift ;;
    --runs) runs="$2"; shift ;;
    *) bench_args+=("$1") ;;
  esac
  shift
done
out=${out:-$(mktemp -d -t tileeng-bench.XXXXXX)}
mkdir -p "$out"
out=$(cd "$out" && pwd)
yardstick_dir=${YARDSTICK_DIR:-$root/../shared/bench}

cd "$root"
cmake --preset bench >/dev/null
targets=(tileeng_bench tileeng)
[[ $window -eq 1 ]] && targets+=(tileeng_window_module game_data tileeng-virtual-pad)
cmake --build --preset bench --target "${targets[@]}" -j"$(nproc)"
build=$root/build/bench
bench=$build/tileeng_bench
program=$build/tileeng

echo "== tileeng_bench"
"$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
         --benchmark_out="$out/bench.json" --benchmark_out_format=json "${bench_args[@]}"

echo "== whole headless runs of $program ($runs each)"
"$bench" --write-play "$out/play"
play=$out/play
# Prints the median wall time in ms and the largest peak RSS in kB of `runs` runs of "$@"
# (the variable `runs` may be given for one call).
measure() {
  local name=$1; shift
  local times=() peak=0
  for ((i = 0; i < runs; ++i)); do
    local start end rss
    start=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$out/time.txt" "$@" >"$out/$name.out" 2>"$out/$name.err"
    end=$(date +%s%N)
    rss=$(tail -n 1 "$out/time.txt")
    times+=("$(( (end - start) / 1000 ))")
    if (( rss > peak )); then peak=$rss; fi
  done
  local median
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
  awk -v n="$name" -v us="$median" -v kb="$peak" \
    'BEGIN { printf "%-12s wall median %8.2f ms   peak RSS %6d kB\n", n, us / 1000, kb }'
  echo "$name $median $peak" >>"$out/process.txt"
}
: >"$out/process.txt"
measure first_frame "$program" --headless --script "$play/first_frame.txt" --data "$play/game"
measure play "$program" --headless --script "$play/play.txt" --data "$play/game" --clock "$(cat "$play/play.clock")"
if cmp -s "$out/play.out" "$play/play.expected"; then
  echo "play: the program printed the same state lines as the in-process run"
else
  echo "play: the program's state lines differ from the in-process run (see $out/play.out)" >&2
fi
/usr/bin/time -v "$program" --headless --script "$play/first_frame.txt" --data "$play/game" \
  2>"$out/first_frame.time-v.txt" >/dev/null
grep -E "Elapsed|Maximum resident" "$out/first_frame.time-v.txt"

# Peak memory over a play of `long_steps` steps: every second step to the right, which can roll a
# battle. Whether it did is not known beforehand, so the keys after it end in the walking view
# either way: Enter leaves a battle (or opens the command menu), "l" and "2" load slot 2 from the
# walking view (or from the menu), saved at the start. About 5 virtual seconds a step to the right.
if [[ $long_steps -gt 0 ]]; then
  echo "== a play of $long_steps steps"
  long=$out/long.txt
  {
    printf 'key s\nwait 100\nkey 2\nwait 1200\n'
    for ((i = 0; i < long_steps; ++i)); do
      if ((i % 2 == 0)); then
        printf 'key Left\nwait 150\n'
      else
        printf 'key Right\nwait 1000\nkey Enter\nwait 2500\nkey l\nwait 100\nkey 2\nwait 1200\n'
      fi
    done
    printf 'state\n'
  } >"$long"
  rm -rf "$out/long-game" && cp -r "$play/game" "$out/long-game"
  runs=1 measure long_play "$program" --headless --script "$long" --data "$out/long-game"
  # The parsed script itself takes memory: the same number of commands that play nothing.
  awk -v n="$(wc -l <"$long")" 'BEGIN { for (i = 0; i < n; ++i) print "wait 0" }' >"$out/long-control.txt"
  runs=1 measure long_script "$program" --headless --script "$out/long-control.txt" --data "$out/long-game"
  virtual_ms=$(awk '$1 == "wait" { s += $2 } END { print s }' "$long")
  awk -v v="$virtual_ms" -v us="$(awk '$1 == "long_play" { print $2 }' "$out/process.txt")" \
    'BEGIN { printf "long_play: %.0f virtual seconds, %.0fx real time\n", v / 1000, v * 1000 / us }'
fi

# The memory a script of 400,000 commands takes: the long play's commands, cut there.
echo "== a script of 400,000 commands"
awk 'BEGIN { printf "key s\nwait 100\nkey 2\nwait 1200\n"
             for (i = 0; n < 400000; ++i) {
               if (i % 2 == 0) { print "key Left\nwait 150"; n += 2 }
               else { print "key Right\nwait 1000\nkey Enter\nwait 2500\nkey l\nwait 100\nkey 2\nwait 1200"; n += 8 } } }' \
  | head -n 400000 >"$out/script400k.txt"
rm -rf "$out/long-game" && cp -r "$play/game" "$out/long-game"
runs=1 measure script_400k "$program" --headless --script "$out/script400k.txt" --data "$out/long-game"

# This build against another, alternately: the long play (virtual time per second) and the
# 400,000 commands (peak memory).
if [[ -n $against ]]; then
  echo "== against $against/tileeng, 5 rounds"
  for ((n = 1; n <= 5; ++n)); do
    for side in ours theirs; do
      [[ $((n % 2)) -eq 0 ]] && side=$([[ $side == ours ]] && echo theirs || echo ours)
      binary=$program
      [[ $side == theirs ]] && binary=$against/tileeng
      rm -rf "$out/long-game" && cp -r "$play/game" "$out/long-game"
      runs=1 measure "${side}_long.$n" "$binary" --headless --script "$long" --data "$out/long-game" >/dev/null
      rm -rf "$out/long-game" && cp -r "$play/game" "$out/long-game"
      runs=1 measure "${side}_400k.$n" "$binary" --headless --script "$out/script400k.txt" --data "$out/long-game" \
        >/dev/null
    done
  done
  # Each round's ratio of the other's wall time to ours, and the peak memories.
  ratios=$(for ((n = 1; n <= 5; ++n)); do
    awk -v n="$n" '$1 == "theirs_long." n { t = $2 } $1 == "ours_long." n { o = $2 } END { printf "%.3f\n", t / o }' \
      "$out/process.txt"
  done | sort -g | paste -sd' ')
  echo "the long play: this build runs it $(echo "$ratios" | cut -d' ' -f3)x as fast as the other" \
       "(median of 5 rounds: $ratios)"
  for side in ours theirs; do
    peaks=$(awk -v s="${side}_400k." 'index($1, s) == 1 { print $3 }' "$out/process.txt" | sort -n | paste -sd' ')
    echo "400,000 commands, peak RSS in kB, $side: $peaks"
  done
fi

if [[ $web -eq 1 ]]; then
  echo "== the browser page in headless Chromium (20 loads for the first frame, 10 s idle)"
  cmake --build --preset bench --target game_data -j"$(nproc)"
  emcmake cmake --preset web -DTILEENG_GAME_SOURCE="$build/game" >/dev/null
  cmake --build --preset web --target tileeng-web tileeng-site tileeng-bench-page -j"$(nproc)"
  [ -f tests/web/node_modules/playwright-core/package.json ] || npm ci --prefix tests/web --no-audit --no-fund
  node tests/web/bench_page.mjs build/web/tileeng.html build/web/tileeng-bench.html 20 >"$out/web.json"
  cat "$out/web.json"
fi

if [[ $yardstick -eq 1 ]]; then
  echo "== side by side with the reference kernels ($yardstick_dir/limits.cpp), $yard_rounds rounds"
  side=$out/side
  mkdir -p "$side"
  g++ -O2 -std=c++20 -Wall -Wextra "$yardstick_dir/limits.cpp" -o "$side/limits" -lbenchmark -lpthread
  ours_paired='^(BM_Present_320x200|BM_Present_960x720|BM_Present_1280x960|BM_Present_1920x1080|BM_DrawView|BM_PutImageTileCopy|BM_BattleTransition|BM_FadeFrame)$'
  yard_paired='^(G_Present_960x720|G_Present_1280x960|G_Present_1920x1080|F_Scale_1280x960|C_PaletteExpand_withLutBuild|B_IdealDrawView|D_BattleWipe|E_FadeFrame_nearbyint|E_FadeFrame_cvtsd2si)$'
  run_ours() { "$bench" --benchmark_filter="$ours_paired" --benchmark_out="$side/ours.$1.json" --benchmark_out_format=json >>"$side/log" 2>&1; }
  run_yard() { "$side/limits" --benchmark_filter="$yard_paired" --benchmark_out="$side/yard.$1.json" --benchmark_out_format=json >>"$side/log" 2>&1; }
  for ((n = 1; n <= yard_rounds; ++n)); do
    if ((n % 2 == 1)); then run_ours "$n" && run_yard "$n"; else run_yard "$n" && run_ours "$n"; fi
  done
  if command -v valgrind >/dev/null; then
    # One run a benchmark, few iterations: the instructions of one call do not depend on how many.
    for name in BM_Present_320x200 BM_Present_960x720 BM_Present_1280x960 BM_Present_1920x1080 BM_DrawView \
                BM_BattleTransition BM_FadeFrame; do
      valgrind --tool=callgrind --callgrind-out-file="$side/cg.ours.$name.out" \
        "$bench" --benchmark_filter="^$name\$" --benchmark_min_time=0.01 >>"$side/log" 2>&1
    done
    for name in C_PaletteExpand_withLutBuild G_Present_960x720 G_Present_1280x960 G_Present_1920x1080 B_IdealDrawView \
                D_BattleWipe E_FadeFrame_nearbyint; do
      valgrind --tool=callgrind --callgrind-out-file="$side/cg.yard.$name.out" \
        "$side/limits" --benchmark_filter="^$name\$" --benchmark_min_time=0.01 >>"$side/log" 2>&1
    done
  fi
  python3 "$root/scripts/bench_ratios.py" "$side" | tee "$out/ratios.txt"
fi

if [[ $window -eq 1 ]]; then
  echo "== the window on a private X server (about $((rounds * 100 / 60 + 1)) minutes)"
  "$root/scripts/window_figures.sh" "$program" "$build/game" "$out/window" --rounds "$rounds" \
    --pad "$build/tileeng-virtual-pad"
fi
if [[ $web -eq 1 ]]; then
  yard_json=""
  [[ $yardstick -eq 1 ]] && yard_json=$out/side/yard.1.json
  python3 - "$out/bench.json" "$out/web.json" "$yard_json" <<'EOF'
import json, sys

def medians(path):
    """Each benchmark's median of repetitions, or its one run."""
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    runs = json.load(open(path))["benchmarks"]
    times = {r["run_name"]: r["real_time"] * scale[r["time_unit"]]
             for r in runs if r.get("run_type", "iteration") == "iteration"}
    times.update({r["run_name"]: r["real_time"] * scale[r["time_unit"]]
                  for r in runs if r.get("aggregate_name") == "median"})
    return times

native, web = medians(sys.argv[1]), json.load(open(sys.argv[2]))
yard = medians(sys.argv[3]) if sys.argv[3] else {}
wasm = web["wasmNanos"]
print(f"\n{'browser build':34} {'wasm':>10} {'native':>10} {'ratio':>7}")
for name, ours, theirs in [("DrawView", "DrawView", "BM_DrawView"),
                           ("canvas picture (RGBA conversion)", "CanvasFrameUpdate", "BM_CanvasFrameUpdate")]:
    print(f"{name:34} {wasm[ours] / 1e3:8.1f}us {native[theirs] / 1e3:8.1f}us {wasm[ours] / native[theirs]:6.2f}x")
print(f"{'present (picture + putImageData)':34} {wasm['Present'] / 1e3:8.1f}us   goal 1000us")
if "B_IdealDrawView" in yard:
    print(f"{'DrawView / yardstick ideal':34} {wasm['DrawView'] / yard['B_IdealDrawView']:6.2f}x wasm, "
          f"{native['BM_DrawView'] / yard['B_IdealDrawView']:.2f}x native")
print(f"page {web['pageBytes']} bytes, gzip {web['pageGzipBytes']} (goals 1.5 MB, 600 kB); first frame median "
      f"{web['firstFrameMillis']['median']:.0f} ms (goal 500 ms); idle CPU "
      f"{web['idle']['rendererMainThreadPercent']:.1f}% renderer main thread, "
      f"{web['idle']['allChromiumProcessesPercent']:.1f}% all Chromium processes (goals 0.2% and 3%)")
first = web["firstFrameMillis"]
print(f"first frame: script parsed at {first['scriptParsedMedian']:.0f} ms, runtime ready at "
      f"{first['runtimeReadyMedian']:.0f} ms, first frame at {first['median']:.0f} ms (medians)")
fades, cpu, hidden = web["exitFadesMillis"], web["exitFadesCpu"], web["exitFadesHidden"]
print(f"the exit sequence's fades: {fades['measured']:.0f} ms in the page, {fades['onThePc']:.0f} ms on the PC; "
      f"their first 2.5 s {cpu['rendererMainThreadPercent']:.1f}% renderer main thread (goal 20%), "
      f"{cpu['allChromiumProcessesPercent']:.1f}% all Chromium processes")
if "reason" in hidden:
    print(f"a hidden tab during the fades: not measured ({hidden['reason']})")
else:
    print(f"a hidden tab during the fades (a windowed Chromium on Xvfb, another tab in front for 10 s): "
          f"{hidden['allChromiumProcessesPercent']:.2f}% all Chromium processes (goal 1%; an empty tab hidden "
          f"the same way: {hidden['emptyTabHiddenAllChromiumProcessesPercent']:.2f}%), the picture "
          f"{'stood still' if hidden['pictureStoodStill'] else 'went on changing'}, the fades went on "
          f"{hidden['fadesAfterShownMillis']:.0f} ms once in front again")
EOF
fi
echo "results in $out"
