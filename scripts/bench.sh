#!/usr/bin/env bash
# Builds the default preset's benchmarks and runs them; then times whole headless runs of the
# program (the first frame, and the long play) with their peak memory; with --yardstick also
# runs the reference kernels in the same session and prints the ratios; with --web also builds
# the browser page and measures it in headless Chromium (weight, first frame, idle CPU, the view
# and the present in WebAssembly beside the native figures).
#
#   scripts/bench.sh [--yardstick] [--web] [--out DIR] [--runs N] [BENCHMARK ARGS...]
#
#   --yardstick   also run YARDSTICK_DIR/run.sh (default: ../shared/bench next to the project)
#   --web         also the browser page (needs the packages of scripts/bootstrap.sh test)
#   --out DIR     where results go (default: a new temporary folder)
#   --runs N      how many times each whole-process run is repeated (default 20)
# Other arguments go to tileeng_bench, e.g. --benchmark_filter=DrawView.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
yardstick=0
web=0
out=""
runs=20
bench_args=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --yardstick) yardstick=1 ;;
    --web) web=1 ;;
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
cmake --preset default >/dev/null
cmake --build --preset default --target tileeng_bench tileeng -j"$(nproc)"
build=$root/build/default
bench=$build/tileeng_bench
program=$build/tileeng

echo "== tileeng_bench"
"$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
         --benchmark_out="$out/bench.json" --benchmark_out_format=json "${bench_args[@]}"

echo "== whole headless runs of $program ($runs each)"
"$bench" --write-play "$out/play"
play=$out/play
# Prints the median wall time in ms and the largest peak RSS in kB of `runs` runs of "$@".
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

if [[ $web -eq 1 ]]; then
  echo "== the browser page in headless Chromium (20 loads for the first frame, 10 s idle)"
  cmake --build --preset default --target game_data -j"$(nproc)"
  emcmake cmake --preset web -DTILEENG_GAME_SOURCE="$build/game" >/dev/null
  cmake --build --preset web --target tileeng-web tileeng-bench-page -j"$(nproc)"
  [ -f tests/web/node_modules/playwright-core/package.json ] || npm ci --prefix tests/web --no-audit --no-fund
  node tests/web/bench_page.mjs build/web/tileeng.html build/web/tileeng-bench.html 20 >"$out/web.json"
  cat "$out/web.json"
fi

if [[ $yardstick -eq 1 ]]; then
  echo "== yardstick ($yardstick_dir/run.sh, about 2 minutes)"
  "$yardstick_dir/run.sh" "$out/yard" >"$out/yard.log" 2>&1
  python3 - "$out/bench.json" "$out/yard/results_O2.json" <<'EOF'
import json, sys

def medians(path):
    runs = json.load(open(path))["benchmarks"]
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    return {r["run_name"]: r["real_time"] * scale[r["time_unit"]]
            for r in runs if r.get("aggregate_name") == "median"}

ours, yard = medians(sys.argv[1]), medians(sys.argv[2])
pairs = [  # ours, yardstick, how many yardstick runs make one of ours, target
    ("BM_DrawView", "B_IdealDrawView", 1, 1.5),
    ("BM_PutImageTileCopy", "B_IdealDrawView", 1 / 240, None),
    ("BM_BattleTransition", "D_BattleWipe", 1, 1.5),
    ("BM_ScreenToArgb8888", "C_PaletteExpand_withLutBuild", 1, 1.5),
    ("BM_ScreenToArgb8888", "C_PaletteExpand", 1, None),
    ("BM_FadeFrame", "E_FadeFrame_nearbyint", 1, 2.0),
]
print(f"{'ours':26} {'median':>12} {'yardstick':30} {'median':>12} {'ratio':>7}  target")
for a, b, share, target in pairs:
    if a not in ours or b not in yard:
        continue
    ratio = ours[a] / (yard[b] * share)
    verdict = "" if target is None else (f"<= {target}x " + ("met" if ratio <= target else "MISSED"))
    print(f"{a:26} {ours[a]:10.0f}ns {b:30} {yard[b] * share:10.0f}ns {ratio:6.2f}x  {verdict}")
EOF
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
