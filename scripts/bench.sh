#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the bench preset's benchmarks and runs them; then times whole headless runs of the
# program (the first frame, and the long play) with their peak memory; with --yardstick also
# runs the reference kernels in the same session and prints the ratios; with --web also builds
# the browser page and measures it in headless Chromium (weight, first frame, idle CPU, the view
# and the present in WebAssembly beside the native figures).
#
#   scripts/bench.sh [--yardstick] [--window] [--web] [--long-steps N] [--out DIR] [--runs N]
#                    [--rounds N] [BENCHMARK ARGS...]
#
#   --yardstick   also run YARDSTICK_DIR/run.sh (default: ../shared/bench next to the project)
#                 and count the battle wipe's instructions with callgrind against its kernel's
#   --window      also measure the window on a private X server (scripts/window_figures.sh)
#   --web         also the browser page (needs the packages of scripts/bootstrap.sh test)
#   --long-steps N  the peak memory of a play of N steps (default 10,000; 0 leaves it out)
#   --out DIR     where results go (default: a new temporary folder)
#   --runs N      how many times each whole-process run is repeated (default 20)
#   --rounds N    rounds of the window's figures, each figure the median (default 5)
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
bench_args=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --yardstick) yardstick=1 ;;
    --web) web=1 ;;
    --window) window=1 ;;
    --long-steps) long_steps="$2"; shift ;;
    --rounds) rounds="$2"; shift ;;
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
[[ $window -eq 1 ]] && targets+=(tileeng_window_module game_data)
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
  echo "== yardstick ($yardstick_dir/run.sh, about 2 minutes)"
  "$yardstick_dir/run.sh" "$out/yard" >"$out/yard.log" 2>&1
  wipe_ir=()
  if command -v valgrind >/dev/null; then
    valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.wipe.out" --collect-atstart=no \
      --toggle-collect='tileeng::BattleTransition(tileeng::Display&, float)' "$bench" --wipe-once \
      >"$out/callgrind.log" 2>&1
    wipe_ir=("$out/callgrind.wipe.out" "$out/yard/callgrind.cg_run_d.out")
  fi
  python3 "$root/scripts/bench_ratios.py" "$out/bench.json" "$out/yard/results_O2.json" "${wipe_ir[@]}" |
    tee "$out/ratios.txt"
fi

if [[ $window -eq 1 ]]; then
  echo "== the window on a private X server (about $((rounds * 100 / 60 + 1)) minutes)"
  "$root/scripts/window_figures.sh" "$program" "$build/game" "$out/window" --rounds "$rounds"
fi
if [[ $web -eq 1 ]]; then
  yard_json=""
  [[ $yardstick -eq 1 ]] && yard_json=$out/yard/results_O2.json
  python3 - "$out/bench.json" "$out/web.json" "$yard_json" <<'EOF'
import json, sys

def medians(path):
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    return {r["run_name"]: r["real_time"] * scale[r["time_unit"]]
            for r in json.load(open(path))["benchmarks"] if r.get("aggregate_name") == "median"}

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
      f"{web['idle']['allChromiumProcessesPercent']:.1f}% all Chromium processes (goal 3%)")
first = web["firstFrameMillis"]
print(f"first frame: script parsed at {first['scriptParsedMedian']:.0f} ms, runtime ready at "
      f"{first['runtimeReadyMedian']:.0f} ms, first frame at {first['median']:.0f} ms (medians)")
fades = web["exitFadesMillis"]
print(f"the exit sequence's fades: {fades['measured']:.0f} ms in the page, {fades['onThePc']:.0f} ms on the PC")
EOF
fi
echo "results in $out"
