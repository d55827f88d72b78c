#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the fuzz preset (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs every fuzz target, all at once, from its seed corpus and its regression inputs.
#   scripts/fuzz.sh [--jobs N] SECONDS [TARGET...]   each target for SECONDS (TARGET: item_reader, ...),
#                                                    at most N at a time (default: all at once)
#   scripts/fuzz.sh --smoke                          each target for about 5 seconds
# Exits 1 when a target finds a crash, a hang, a leak or a broken check; the input that did it
# is kept in build/fuzz/findings/TARGET/ (keep it as tests/fuzz/regressions/TARGET/NAME once
# it is fixed). New inputs found on the way go to build/fuzz/corpus/TARGET/, so later runs
# start from them.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: $0 [--jobs N] SECONDS [TARGET...] | --smoke" >&2
  exit 2
}
max_jobs=0
if [ "${1:-}" = --jobs ]; then
  [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || usage
  max_jobs=$2
  shift 2
fi
[ $# -ge 1 ] || usage
if [ "$1" = --smoke ]; then
  seconds=5
  shift
else
  [[ "$1" =~ ^[1-9][0-9]*$ ]] || usage
  seconds=$1
  shift
fi

# clang with its sanitizer and libFuzzer run-time libraries.
if ! dpkg-query -W -f='${Status}\n' clang libclang-rt-14-dev 2>/dev/null | grep -c "install ok installed" | grep -qx 2; then
  [ "$(id -u)" = 0 ] || { echo "$0 needs: sudo apt-get install clang libclang-rt-14-dev" >&2; exit 1; }
  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends clang libclang-rt-14-dev
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

build=build/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/tests/fuzz/fuzz_*; do targets+=("${program##*/fuzz_}"); done
fi

# A whole run of libFuzzer for one target; its log goes to build/fuzz/logs/TARGET.log.
run_target() {
  local name=$1 program="$build/tests/fuzz/fuzz_$1"
  local work="$build/corpus/$name" findings="$build/findings/$name/"
  local inputs=("$work" "tests/fuzz/corpus/$name")
  [ -d "tests/fuzz/regressions/$name" ] && inputs+=("tests/fuzz/regressions/$name")
  mkdir -p "$work" "$findings" "$build/logs"
  # A hang of 10 seconds on one input is a finding, and so is asking for 512 MB at once; the
  # outer timeout only guards libFuzzer.
  timeout $((seconds + 300)) "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -malloc_limit_mb=512 \
    -print_final_stats=1 -artifact_prefix="$findings" \
    "${inputs[@]}" >"$build/logs/$name.log" 2>&1
}

declare -A pids
for name in "${targets[@]}"; do
  [ -x "$build/tests/fuzz/fuzz_$name" ] || { echo "no fuzz target '$name'" >&2; exit 2; }
done
for name in "${targets[@]}"; do
  # With --jobs, the next target starts when a running one ends.
  while [ "$max_jobs" -gt 0 ] && [ "$(jobs -pr | wc -l)" -ge "$max_jobs" ]; do wait -n || true; done
  run_target "$name" &
  pids[$name]=$!
done

passed=0
failed=0
for name in "${targets[@]}"; do
  log="$build/logs/$name.log"
  if wait "${pids[$name]}"; then
    passed=$((passed + 1))
    units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    corpus=$(find "$build/corpus/$name" -type f | wc -l)
    printf 'fuzz %-15s ok: %s runs in %s s (%s/s), %s inputs in its corpus\n' \
      "$name" "${units:-?}" "$seconds" "${speed:-?}" "$corpus"
  else
    failed=$((failed + 1))
    echo "fuzz $name FAILED; the end of $log:"
    grep -E "ERROR|fuzz check failed|SUMMARY|Test unit written" "$log" | head -10 || true
    tail -n 5 "$log"
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
