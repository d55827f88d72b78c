#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The window's figures on a private X server (Xvfb): the processor time the game takes while
# it waits in the world, in the command menu and on the battle screen, during the exit's fade
# and while an arrow key is held (percent of one core, the median of the rounds); the first
# frame after the start; and the battle wipe caught part way through (PNG screenshots). With
# --pad, the game with a virtual controller attached (tests/window/virtual_pad_game.cpp): the
# processor time and the wakes a second of all its threads idle in the world, and the time from
# a key to its picture (--trace) beside the same game without the controller.
#   scripts/window_figures.sh TILEENG GAME_DIR OUT_DIR [--rounds N] [--seconds S] [--pad PROGRAM]
# Needs Xvfb, xdotool and ImageMagick's import. Prints the figures and writes OUT_DIR/window.txt.
set -euo pipefail

tileeng=$1 game_source=$2 out=$3
shift 3
rounds=5
seconds=20
pad_program=
while [[ $# -gt 0 ]]; do
  case "$1" in
    --rounds) rounds=$2; shift ;;
    --seconds) seconds=$2; shift ;;
    --pad) pad_program=$2; shift ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
  shift
done
for tool in Xvfb xdotool import convert compare; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (packages xvfb, xdotool, imagemagick)" >&2; exit 1; }
done

mkdir -p "$out"
work=$(mktemp -d "${TMPDIR:-/tmp}/tileeng-window-figures.XXXXXX")
xvfb_pid=
pid=
cleanup() {
  stop_game
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
stop_game() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  pid=
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

# Settings, saved games and screenshots stay in the temporary directory.
cp -r "$game_source" "$work/game"
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data HOME=$work/home
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$HOME"

for number in $(seq 80 99); do
  [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
  Xvfb ":$number" -nolisten tcp -screen 0 1280x1024x24 >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    if DISPLAY=:$number xdotool getdisplaygeometry >/dev/null 2>&1; then export DISPLAY=:$number; break 2; fi
    sleep 0.1
  done
  kill "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
done
[ -n "$xvfb_pid" ] || { echo "no X server could be started on :80 to :99" >&2; exit 1; }

# Starts the game (`program`, by default TILEENG) in a window with extra arguments and waits
# until the window shows. Standard input is the virtual controller's FIFO when there is one.
launch() {
  if [ -n "${pad_fifo:-}" ]; then
    "${program:-$tileeng}" --data "$work/game" "$@" <"$pad_fifo" >"$work/game.out" 2>"$work/game.err" &
    pid=$!
    exec 3>"$pad_fifo"  # the controller's commands; the program's end of the FIFO opens with it
  else
    "${program:-$tileeng}" --data "$work/game" "$@" >"$work/game.out" 2>"$work/game.err" &
    pid=$!
  fi
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name '^tileeng' | head -1)
  timeout 10 xdotool windowfocus --sync "$window"
}

# Nanoseconds all of the game's threads have run, from the scheduler's own accounts.
cpu_ns() {
  local total=0 ns file
  for file in /proc/"$pid"/task/*/schedstat; do
    read -r ns _ <"$file" && total=$((total + ns))
  done
  echo "$total"
}

# How much `counter` moves over the next `span` seconds, times `factor` a nanosecond, printed
# with `format`.
rate() {
  local counter=$1 span=$2 factor=$3 format=$4 before after start end
  before=$($counter) start=$(date +%s%N)
  sleep "$span"
  after=$($counter) end=$(date +%s%N)
  awk -v c=$((after - before)) -v w=$((end - start)) -v f="$factor" -v p="$format" 'BEGIN { printf p, f * c / w }'
}

# Percent of one core the game takes over the next `span` seconds.
cpu_percent() { rate cpu_ns "$1" 100 "%.2f"; }

# Context switches of all of the game's threads: each is a wake of one of them.
switches() {
  local total=0 file
  for file in /proc/"$pid"/task/*/status; do
    total=$((total + $(awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { s += $2 } END { print s + 0 }' "$file")))
  done
  echo "$total"
}

# Wakes a second over the next `span` seconds.
wakes_per_second() { rate switches "$1" 1e9 "%.1f"; }

# Presses Left 30 times, 0.3 s apart, ends the game with Esc and prints the trace's median time
# from a key to its picture in ms.
key_latency() {
  for _ in $(seq 30); do xdotool key Left; sleep 0.3; done
  xdotool key Escape
  wait "$pid" 2>/dev/null || true
  pid=
  sed -n 's/^trace: key latency: .* median \([0-9.]*\) ms$/\1/p' "$work/game.err"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The battle screen as the headless run shows it. In the window the clock runs on real time, so
# which step rolls a battle is found by watching: steps to the right until the window shows it.
printf 'key Right\nwait 1000\nshot %s\n' "$work/battle.png" >"$work/battle.script"
"$tileeng" --headless --data "$work/game" --clock 12:00:00.35 --script "$work/battle.script" >/dev/null
shows_battle() {
  import -window "$window" "$work/raw.png" 2>>"$work/import.log" || return 1
  convert "$work/raw.png" -filter point -resize '320x200!' "$work/window.png"
  local differ
  differ=$(compare -metric AE "$work/window.png" "$work/battle.png" null: 2>&1) || true
  [[ $differ =~ ^[0-9]+$ ]] && [ "$differ" -lt 320 ]
}
find_battle() {
  for _ in $(seq 200); do
    xdotool key Right
    sleep 0.8
    shows_battle && return 0
  done
  echo "no battle in 200 steps" >&2
  return 1
}
: >"$work/figures"
for round in $(seq "$rounds"); do
  launch --clock 12:00:00.00
  sleep 2
  echo "world $(cpu_percent "$seconds")" >>"$work/figures"
  xdotool key Return
  sleep 1
  echo "menu $(cpu_percent "$seconds")" >>"$work/figures"
  stop_game

  launch --clock 12:00:00.00
  sleep 1
  find_battle
  sleep 1
  echo "battle $(cpu_percent "$seconds")" >>"$work/figures"
  stop_game

  # The exit's fade to black: 200 refreshes, 2.85 s; its first 2.5 s.
  launch --clock 12:00:00.00
  sleep 1
  xdotool key --delay 100 Return q 1 2
  echo "fade $(cpu_percent 2.5)" >>"$work/figures"
  stop_game

  # The key held down: the X server repeats it about 25 times a second; walking left never
  # rolls a battle.
  launch --clock 12:00:00.00
  sleep 1
  xdotool keydown Left
  echo "arrow $(cpu_percent "$seconds")" >>"$work/figures"
  xdotool keyup Left
  stop_game

  # The first frame: from just before the start to the first present, by the game's trace.
  started=$(date +%s.%N)
  launch --clock 12:00:00.00 --trace
  sleep 0.5
  shown=$(sed -n 's/^trace: first frame presented at //p' "$work/game.err")
  stop_game
  [ -n "$shown" ] && awk -v a="$started" -v b="$shown" 'BEGIN { printf "first_frame %.1f\n", (b - a) * 1000 }' >>"$work/figures"

  if [ -n "$pad_program" ]; then
    # Without a controller, then with one attached: idle in the world, then keys.
    launch --clock 12:00:00.00 --trace
    sleep 2
    echo "idle_wakes $(wakes_per_second "$seconds")" >>"$work/figures"
    echo "key_latency $(key_latency)" >>"$work/figures"
    rm -f "$work/pad.fifo" && mkfifo "$work/pad.fifo"
    pad_fifo=$work/pad.fifo program=$pad_program launch --clock 12:00:00.00 --trace
    echo attach >&3
    sleep 2
    grep -q '^ok' "$work/game.out" || echo "the virtual controller did not attach" >&2
    echo "pad_idle $(cpu_percent "$seconds")" >>"$work/figures"
    echo "pad_idle_wakes $(wakes_per_second "$seconds")" >>"$work/figures"
    echo "pad_key_latency $(key_latency)" >>"$work/figures"
    exec 3>&-
  fi
  echo "round $round of $rounds done" >&2
done

# The wipe: Enter on the battle screen, then three pictures part way through.
launch --clock 12:00:00.00
sleep 1
find_battle
entered=$(date +%s%N)
xdotool key Return
for at in 250 500 750; do
  while (( $(date +%s%N) < entered + at * 1000000 )); do sleep 0.005; done
  import -window "$window" "$out/wipe-$at.png" 2>>"$work/import.log"
done
stop_game

{
  echo "figure                       median  (of $rounds; each round's in order)"
  for name in world menu battle fade arrow first_frame idle_wakes key_latency pad_idle pad_idle_wakes pad_key_latency; do
    values=$(awk -v n="$name" '$1 == n { print $2 }' "$work/figures")
    [ -n "$values" ] || continue
    unit="% of a core"
    case "$name" in
      first_frame | *latency) unit="ms" ;;
      *wakes) unit="a second" ;;
    esac
    printf '%-12s %10s %-12s (%s)\n' "$name" "$(echo "$values" | median)" "$unit" "$(echo "$values" | paste -sd' ')"
  done
  echo "the wipe 250, 500 and 750 ms after Enter: $out/wipe-250.png, wipe-500.png, wipe-750.png"
} | tee "$out/window.txt"
