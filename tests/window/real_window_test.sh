#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Plays the window build on a private X server with real key presses and a virtual game
# controller and checks what the window shows against the headless run of the same keys, the
# key guide, the F12 screenshot and the window manager's close request. Exit status 77: the X
# tools are not installed.
#   real_window_test.sh TILEENG GAME_DIR ICON_PNG [VIRTUAL_PAD_PROGRAM]
#   (ICON_PNG: the 64-pixel icon the window shows)
set -euo pipefail

tileeng=$1
game_source=$2
icon=$3
pad_program=${4:-}
for tool in Xvfb xdotool xprop python3 /usr/bin/import /usr/bin/convert /usr/bin/compare /usr/bin/identify; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (packages xvfb, xdotool, x11-utils, python3, imagemagick)"
    exit 77
  fi
done

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tileeng-real-window.XXXXXX")
xvfb_pid=
game_pid=
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

# On failure the pictures and logs are kept next to the test, in real-window-failure/.
fail() {
  echo "FAIL: $*" >&2
  local keep=$PWD/real-window-failure
  rm -rf "$keep" && mkdir -p "$keep"
  cp "$work"/*.png "$work"/*.log "$keep"/ 2>/dev/null || true
  echo "pictures and logs kept in $keep" >&2
  exit 1
}

# A private world: settings, screenshots and saved games all go into the temporary directory.
game=$work/game
cp -r "$game_source" "$game"
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data HOME=$work/home
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$HOME"
unset TILEENG_DATA
readonly clock=12:00:00.00

start_xvfb() {
  local number
  for number in $(seq 73 99); do
    [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
    Xvfb ":$number" -nolisten tcp -screen 0 1280x1024x24 >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
      # Alive and answering: another server that took the number first would answer too.
      kill -0 "$xvfb_pid" 2>/dev/null || break
      if [ "$(DISPLAY=:$number xdotool getdisplaygeometry 2>/dev/null)" = "1280 1024" ] &&
        kill -0 "$xvfb_pid" 2>/dev/null; then
        export DISPLAY=:$number
        return 0
      fi
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  done
  fail "no X display number from 73 to 99 could be started"
}

# The headless run of a script; its pictures are what the window must show.
headless() {
  local script=$1
  "$tileeng" --headless --data "$game" --clock "$clock" --script "$script" >"$work/headless.log" 2>&1 ||
    fail "headless run of $script failed: $(cat "$work/headless.log")"
}

# Starts the window build with extra arguments; sets game_pid, window and launched (the name
# of its logs). With `program` set, starts that program instead, its standard input the pipe
# pad.fifo.
launch() {
  local name=$1
  shift
  launched=$name
  if [ -n "${program:-}" ]; then
    "$program" --data "$game" --clock "$clock" "$@" <"$work/pad.fifo" >"$work/$name.out.log" 2>"$work/$name.err.log" &
    game_pid=$!
    exec 3>"$work/pad.fifo"
  else
    "$tileeng" --data "$game" --clock "$clock" "$@" >"$work/$name.out.log" 2>"$work/$name.err.log" &
    game_pid=$!
  fi
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game_pid" --name '^Veltmoor' | head -1) ||
    fail "$name: no Veltmoor window appeared within 20 s"
  timeout 10 xdotool windowfocus --sync "$window" || fail "$name: cannot give the window the focus"
}

# One command to the virtual controller of the game started with `program`; waits for its answer.
pad_commands=0
pad() {
  local answers=0
  echo "$*" >&3
  pad_commands=$((pad_commands + 1))
  for _ in $(seq 50); do
    answers=$(grep -c -E '^(ok|error)' "$work/$launched.out.log" || true)
    [ "$answers" -ge "$pad_commands" ] && break
    sleep 0.1
  done
  [ "$answers" -ge "$pad_commands" ] || fail "the virtual controller did not answer '$*'"
  grep -E '^(ok|error)' "$work/$launched.out.log" | sed -n "${pad_commands}p" | grep -q '^ok' ||
    fail "the virtual controller refused '$*': $(tail -1 "$work/$launched.out.log")"
  # The game takes a button at its next event pump, which comes within a refresh period.
  sleep 0.1
}

# The game has not ended (a child that ended stays a zombie until it is waited for).
running() {
  local stat
  stat=$(cat "/proc/$game_pid/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}

# Waits for the game to end on its own; fails unless it ends with status 0 within `limit` s.
expect_exit() {
  local name=$1 limit=$2 waited status
  for waited in $(seq $((limit * 10))); do
    running || break
    sleep 0.1
  done
  running && fail "$name: the game is still running $limit s later"
  status=0
  wait "$game_pid" || status=$?
  game_pid=
  [ "$status" = 0 ] || fail "$name: the game ended with status $status; stderr: $(cat "$work/$launched.err.log")"
  echo "$name: ended with status 0 after about $((waited / 10)).$((waited % 10)) s"
}

# The window as a 320 x 200 picture: the picture rectangle is found as the window finds it (the
# largest 4:3 rectangle that fits, centred, rounded to the nearest pixel), then every screen
# pixel is sampled once at its centre. Leaves the window's size in win_w, win_h, the picture
# rectangle in pic_w, pic_h, pic_x, pic_y and the whole window in raw.png.
capture() {
  local out=$1 WIDTH HEIGHT
  # The geometry also names X, Y, SCREEN and WINDOW, which are not needed.
  # shellcheck disable=SC2034
  local X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$window")"
  win_w=$WIDTH win_h=$HEIGHT
  pic_w=$WIDTH
  pic_h=$(((WIDTH * 3 + 2) / 4))
  if [ "$pic_h" -gt "$HEIGHT" ]; then
    pic_h=$HEIGHT
    pic_w=$(((HEIGHT * 4 + 1) / 3))
    [ "$pic_w" -le "$WIDTH" ] || pic_w=$WIDTH
  fi
  pic_x=$(((WIDTH - pic_w) / 2)) pic_y=$(((HEIGHT - pic_h) / 2))
  /usr/bin/import -window "$window" "$work/raw.png" 2>>"$work/import.log" || return 1
  /usr/bin/convert "$work/raw.png" -crop "${pic_w}x${pic_h}+${pic_x}+${pic_y}" +repage \
    -filter point -resize '320x200!' "$out"
}

# The bars around the picture of the last capture must be all one colour: `colour`.
expect_bars() {
  local name=$1 colour=$2 area areas=() found
  if [ "$pic_x" -gt 0 ]; then
    areas+=("${pic_x}x${win_h}+0+0" "$((win_w - pic_x - pic_w))x${win_h}+$((pic_x + pic_w))+0")
  fi
  if [ "$pic_y" -gt 0 ]; then
    areas+=("${win_w}x${pic_y}+0+0" "${win_w}x$((win_h - pic_y - pic_h))+0+$((pic_y + pic_h))")
  fi
  [ ${#areas[@]} -gt 0 ] || fail "$name: a ${win_w}x${win_h} window should leave bars"
  for area in "${areas[@]}"; do
    found=$(/usr/bin/convert "$work/raw.png" -crop "$area" +repage -unique-colors -format '%w %[pixel:p{0,0}]' info:)
    [ "$found" = "1 $colour" ] || fail "$name: the bar $area is not all $colour: $found (colours, first)"
  done
  echo "$name: bars in $colour around the ${pic_w}x${pic_h} picture"
}

# Captures the window until it differs from `unexpected` in thousands of pixels (something is
# drawn over it); fails after 10 s.
expect_overlay() {
  local name=$1 unexpected=$2 count=
  for _ in $(seq 20); do
    if capture "$work/$name.png"; then
      count=$(differing_pixels "$work/$name.png" "$unexpected")
      if [ "$count" -gt 5000 ]; then
        echo "$name: the window shows the key guide over the picture ($count pixels differ)"
        return 0
      fi
    fi
    sleep 0.5
  done
  fail "$name: no key guide over the picture: $count pixels differ"
}

differing_pixels() {
  local count
  count=$(/usr/bin/compare -metric AE "$1" "$2" null: 2>&1) || true
  [[ $count =~ ^[0-9]+$ ]] || count=999999
  echo "$count"
}

# A window picture differs from the headless one only where one screen row or column ends and
# the next begins: the window's stretch and ImageMagick's point sampling may round such an
# output pixel to different sides when the scale is not whole. At the default 960 x 720 both
# agree exactly; the allowance of one row's worth covers an odd window size, while any real
# fault (a missed key, a wrong palette, a shifted picture) changes thousands of pixels.
readonly tolerance=320

# Captures until the window shows `expected` (the game may still be drawing, and a busy machine
# may be slow); fails after 15 s.
expect_picture() {
  local name=$1 expected=$2 count=
  for _ in $(seq 30); do
    if capture "$work/$name.png"; then
      count=$(differing_pixels "$work/$name.png" "$expected")
      if [ "$count" -le "$tolerance" ]; then
        echo "$name: the window matches the headless picture ($count pixels differ)"
        return 0
      fi
    fi
    sleep 0.5
  done
  fail "$name: the window does not show the headless picture $(basename "$expected"): $count pixels differ"
}



# Captures the window until the rows `rows` (an ImageMagick crop of the 320 x 200 picture) differ
# from the same rows of `reference` in pixels as `test` and `limit` say (-le 320, -gt 500); gives
# up after `tries` half seconds. Leaves the difference in count.
await_rows() {
  local name=$1 reference=$2 rows=$3 test=$4 limit=$5 tries=$6
  /usr/bin/convert "$reference" -crop "$rows" +repage "$work/$name-reference.png"
  for _ in $(seq "$tries"); do
    if capture "$work/$name-full.png"; then
      /usr/bin/convert "$work/$name-full.png" -crop "$rows" +repage "$work/$name.png"
      count=$(differing_pixels "$work/$name.png" "$work/$name-reference.png")
      [ "$count" "$test" "$limit" ] && return 0
    fi
    sleep 0.5
  done
  return 1
}

# As expect_picture, for the rows 0 to 190 only: the game's own picture above the strip along
# the bottom where the port draws its key picker and notices (the game's panels all end above
# it).
expect_game_picture() {
  await_rows "$1" "$2" 320x191+0+0 -le "$tolerance" 30 ||
    fail "$1: the window does not show the headless picture $(basename "$2") above the strip: $count pixels differ"
  echo "$1: above the port's strip, the window matches the headless picture ($count pixels differ)"
}

# The bottom rows (182 to 199) of the window differ from those of `unexpected` in hundreds of
# pixels: a notice of the port's is shown.
expect_notice() {
  await_rows "$1" "$2" 320x18+0+182 -gt 500 20 || fail "$1: no notice along the bottom of the window: $count pixels differ"
  echo "$1: the window shows a notice along the bottom ($count pixels differ)"
}

# The key picker, as --trace names it, offers exactly `offered` ("closed" when it is not shown).
expect_picker() {
  local name=$1 offered=$2 shown
  for _ in $(seq 30); do
    shown=$(grep '^trace: picker: ' "$work/$launched.err.log" | tail -1 | cut -d' ' -f3-)
    [ "$shown" = "$offered" ] && {
      echo "$name: the key picker offers $offered"
      return 0
    }
    sleep 0.2
  done
  fail "$name: the key picker offers '$shown', not '$offered'"
}

start_xvfb
echo "X server on $DISPLAY"

# The pictures of the headless run. Left steps never roll an encounter, and the menus roll
# none either, so the window's real-time clock cannot start a battle the headless run lacks.
cat >"$work/expected.script" <<EOF
wait 500
shot $work/expect-start.png
key Left
key Left
key Left
wait 1000
shot $work/expect-walked.png
state
key Enter
key s
wait 1000
shot $work/expect-status.png
EOF
headless "$work/expected.script"
walked_state=$(grep -m1 '^{' "$work/headless.log")
cat >"$work/farewell.script" <<EOF
key Enter
key q
key 1
key 2
wait 6000
shot $work/expect-farewell.png
EOF
headless "$work/farewell.script"
[ "$(differing_pixels "$work/expect-start.png" "$work/expect-walked.png")" -gt 1000 ] ||
  fail "three steps left hardly change the picture; the comparison would prove nothing"

# 1. Real keys: arrows (key events), Enter and a letter (text events), F1, F12, the close request.
# The first start of a new installation shows the key guide for a few seconds, once.
# The temporaries that writers killed part way left go when a window starts; a player's own stay.
mkdir -p "$XDG_CONFIG_HOME/tileeng" "$XDG_DATA_HOME/tileeng/screenshots"
echo left >"$XDG_CONFIG_HOME/tileeng/.settings.ini.4711-0.tmp"
echo left >"$XDG_DATA_HOME/tileeng/screenshots/.tileeng-20260105-070809-1.png.4711-0.tmp"
echo mine >"$XDG_CONFIG_HOME/tileeng/.backup of settings.ini.1-1.tmp"
launch keys
expect_overlay keys-first-start "$work/expect-start.png"
[ ! -e "$XDG_CONFIG_HOME/tileeng/.settings.ini.4711-0.tmp" ] &&
  [ -z "$(ls -A "$XDG_DATA_HOME/tileeng/screenshots")" ] ||
  fail "the leftovers of killed writers are still there"
[ "$(cat "$XDG_CONFIG_HOME/tileeng/.backup of settings.ini.1-1.tmp")" = mine ] || fail "a player's own file went"
echo "first start: the leftovers of killed writers of settings.ini and screenshots went, a player's file stayed"
grep -qx 'key_guide_shown=1' "$XDG_CONFIG_HOME/tileeng/settings.ini" ||
  fail "settings.ini does not remember that the key guide was shown"
expect_picture keys-start "$work/expect-start.png"
# The window is named after the game, says where the keys are and shows the icon of the desktop
# entry, pixel for pixel.
title=$(xdotool getwindowname "$window")
[ "$title" = "Veltmoor - F1: keys" ] || fail "the window's title is '$title'"
xprop -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON >"$work/icon.log" || fail "xprop cannot read the window"
/usr/bin/convert "$icon" -depth 8 rgb:- | python3 -c '
import sys
rgb = sys.stdin.buffer.read()
expected = [64, 64] + [0xFF000000 | rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2] for i in range(0, len(rgb), 3)]
shown = [int(v) for v in open(sys.argv[1]).read().split("=", 1)[1].split(",")]
sys.exit(0 if shown == expected else 1)' "$work/icon.log" || fail "the window icon is not $icon: $(head -c 200 "$work/icon.log")"
echo "first start: the key guide showed and went by itself; settings.ini remembers it"
echo "keys: the window is titled '$title' and shows the 64-pixel icon"
xdotool key --delay 100 Left Left Left
expect_picture keys-walked "$work/expect-walked.png"

# F1 shows the guide over the picture and hides it; F12 meanwhile saves the game's screen only.
xdotool key F1
expect_overlay keys-guide "$work/expect-walked.png"
xdotool key F12
shots=$XDG_DATA_HOME/tileeng/screenshots
# The picture, not the temporary file it is written into first.
for _ in $(seq 50); do
  screenshot=$(find "$shots" -name '*.png' 2>/dev/null | head -1)
  [ -n "$screenshot" ] && break
  sleep 0.1
done
[ -n "$screenshot" ] || fail "F12 wrote no PNG into $shots"
kind=$(/usr/bin/identify -format '%m %wx%h' "$screenshot")
[ "$kind" = "PNG 320x200" ] || fail "the F12 screenshot is $kind, not PNG 320x200"
count=$(differing_pixels "$screenshot" "$work/expect-walked.png")
[ "$count" = 0 ] || fail "the F12 screenshot differs from the headless picture in $count pixels"
grep -q "screenshot $screenshot" "$work/keys.err.log" || fail "the screenshot was not named on standard error"
echo "F12: $(basename "$screenshot"), $kind, the same as the headless picture, without the key guide"
xdotool key F1
expect_picture keys-guide-hidden "$work/expect-walked.png"
# A key typed on the guide closes it and goes no further: Esc, which ends the game in the world.
xdotool key F1
expect_overlay keys-guide-again "$work/expect-walked.png"
xdotool key Escape
expect_picture keys-guide-closed-by-esc "$work/expect-walked.png"
sleep 0.3
kill -0 "$game_pid" 2>/dev/null || fail "Esc on the key guide ended the game"
echo "keys: Esc on the key guide closed it and the game went on"
# F12 again: the window shows the notice "Screenshot saved: NAME" for a while; an F12 while it
# shows saves the game's screen only; then the notice goes by itself.
xdotool key F12
expect_notice keys-notice "$work/expect-walked.png"
cp "$work/raw.png" "$work/notice-raw.png"
xdotool key F12
for _ in $(seq 50); do
  [ "$(find "$shots" -name '*.png' | wc -l)" -ge 3 ] && break
  sleep 0.1
done
for shot in "$shots"/*.png; do
  count=$(differing_pixels "$shot" "$work/expect-walked.png")
  [ "$count" = 0 ] || fail "the F12 screenshot $(basename "$shot") differs from the headless picture in $count pixels"
done
[ "$(find "$shots" -name '*.png' | wc -l)" -ge 3 ] || fail "three F12 presses wrote fewer than three screenshots"
echo "F12: screenshots taken while the notice showed hold the game's screen only"
expect_picture keys-notice-gone "$work/expect-walked.png"
# Under the notice the window's surface held the whole picture; without it the X server scales
# the screen itself: above the notice (screen rows 0 to 179) every window pixel is the same.
/usr/bin/convert "$work/notice-raw.png" -crop 960x648+0+0 +repage "$work/surface-rows.png"
/usr/bin/convert "$work/raw.png" -crop 960x648+0+0 +repage "$work/server-rows.png"
count=$(differing_pixels "$work/surface-rows.png" "$work/server-rows.png")
[ "$count" = 0 ] || fail "the picture the X server scales differs from the window surface's in $count pixels"
echo "the X server's scaling: the same 960 x 648 window pixels as the window surface's"

# F2: the settings page over the picture. The game sees none of the keys meanwhile (s would open
# its save prompt); a change is written into settings.ini at once, which keeps the player's own
# lines; F12 saves the game's screen only; F2 closes the page.
settings_ini=$XDG_CONFIG_HOME/tileeng/settings.ini
printf '# my own line\nunknown_key=7\n' >>"$settings_ini"
xdotool key F2
expect_overlay keys-settings "$work/expect-walked.png"
xdotool key --delay 100 s Down Down Down Down Right
for _ in $(seq 50); do
  grep -qx 'wipe=instant' "$settings_ini" && break
  sleep 0.1
done
grep -qx 'wipe=instant' "$settings_ini" || fail "the settings page did not write wipe=instant: $(cat "$settings_ini")"
grep -qx '# my own line' "$settings_ini" && grep -qx 'unknown_key=7' "$settings_ini" ||
  fail "writing settings.ini lost the player's own lines: $(cat "$settings_ini")"
xdotool key F12
for _ in $(seq 50); do
  [ "$(find "$shots" -name '*.png' | wc -l)" -ge 4 ] && break
  sleep 0.1
done
shot=$(find "$shots" -name '*.png' -newer "$settings_ini" | head -1)
[ -n "$shot" ] || fail "F12 on the settings page wrote no screenshot"
count=$(differing_pixels "$shot" "$work/expect-walked.png")
[ "$count" = 0 ] || fail "the F12 screenshot of the settings page differs from the headless picture in $count pixels"
xdotool key F2
expect_picture keys-settings-closed "$work/expect-walked.png"
echo "F2: the settings page wrote wipe=instant beside the player's own lines; the game saw none of its keys"

# Other window sizes: the picture keeps its 4:3 shape between bars in colour 0, which is also
# the colour of the bottom rows below the view.
bar_colour=$(/usr/bin/convert "$work/expect-walked.png" -format '%[pixel:p{0,199}]' info:)
for size in 1100x700 700x900; do
  timeout 10 xdotool windowsize --sync "$window" "${size%x*}" "${size#*x}" || fail "cannot resize the window to $size"
  expect_picture "keys-walked-$size" "$work/expect-walked.png"
  expect_bars "keys-walked-$size" "$bar_colour"
done
timeout 10 xdotool windowsize --sync "$window" 960 720 || fail "cannot resize the window back to 960x720"

xdotool key --delay 100 Return s
expect_picture keys-status "$work/expect-status.png"

python3=$(command -v python3 || true)
if [ -n "$python3" ]; then
  "$python3" "$here/send_wm_delete.py" "$window" || fail "cannot send WM_DELETE_WINDOW"
  expect_exit "close request" 5
  # A close can race the game's own teardown of the window, so it is tried on a few more starts.
  for attempt in $(seq 8); do
    launch "close-$attempt"
    sleep 0.3
    "$python3" "$here/send_wm_delete.py" "$window" || fail "cannot send WM_DELETE_WINDOW"
    expect_exit "close request $attempt" 5 >/dev/null
  done
  echo "close request: 8 more starts, each ended with status 0"
else
  # Nothing else here can send the request; the game is ended from the keyboard instead.
  echo "NOTE: python3 is missing, so the close request is not tested; ending with Return Return Esc"
  xdotool key --delay 100 Return Return Escape
  expect_exit "Esc" 5
fi

# 2. The exit sequence: a 200-step fade to black, the farewell faded in, Enter ends the game.
launch farewell
expect_picture farewell-start "$work/expect-start.png"
xdotool key --delay 100 Return q 1 2
expect_picture farewell "$work/expect-farewell.png"
xdotool key Return
expect_exit farewell 5

# 2b. Esc held at a slot prompt: the press closes the prompt, and the key's repeats (the X
# server's autorepeat, from 660 ms after the press) never reach the world, where Esc ends the
# game; only an Esc pressed after the key was released does. The same at the load prompt, and
# on "Slot 4 is empty.", whose dismissing key is consumed whatever it is.
cat >"$work/slots.script" <<EOF
wait 500
key s
wait 500
shot $work/expect-save-prompt.png
EOF
headless "$work/slots.script"
launch held-esc
expect_picture held-esc-start "$work/expect-start.png"
hold_esc() {
  local name=$1
  xdotool keydown Escape
  sleep 1.5
  xdotool keyup Escape
  sleep 0.5
  running || fail "$name: Esc held for 1.5 s ended the game"
  expect_picture "$name" "$work/expect-start.png"
}
xdotool key s
expect_picture held-esc-save-prompt "$work/expect-save-prompt.png"
hold_esc held-esc-save
xdotool key l
hold_esc held-esc-load
xdotool key --delay 100 l 4
sleep 0.3
hold_esc held-esc-empty-slot
echo "held Esc: at the save and load prompts and on 'Slot 4 is empty.' the game ran on"
xdotool key Escape
expect_exit "Esc after the held one" 5

# 3. Only a game controller, plugged in while the game runs: D-pad and stick walk, B does
# nothing in the world; LB, right, right, A saves to slot 3 (the save writes the same file as the
# headless run) and RB, A loads it back; A opens the menu, the key picker offers each screen's
# keys, and the exit sequence ends the game. Where the picker is shown, the window matches the
# headless picture above the picker's strip; F12 there saves the game's screen only.
if [ -n "$pad_program" ]; then
  # The keys of one step, then its picture once the game has long finished drawing.
  step() {
    local name=$1
    shift
    [ $# -gt 0 ] && printf 'key %s\n' "$@"
    printf 'wait 3000\nshot %s\n' "$work/expect-pad-$name.png"
  }
  {
    echo "wait 500"
    step walked Left Left Left
    step slots s
    step saved 3
    step moved Left
    step loaded l 3
    step menu Enter
    step options o
    step menu-again Enter
    step items i
    step menu-3 Enter
    step magic m
    step menu-4 Enter
    step status s
    step menu-5 Enter
    step exit q
    step farewell 1 2
  } >"$work/pad.script"
  headless "$work/pad.script"
  cp "$game/saved/3.gsv" "$work/expect-3.gsv" || fail "the headless run saved no game in slot 3"
  rm -rf "$game" && cp -r "$game_source" "$game"

  mkfifo "$work/pad.fifo"
  program=$pad_program launch pad --trace
  expect_picture pad-start "$work/expect-start.png"
  pad attach
  pad tap left
  pad detach  # pulled out and plugged in again
  pad attach
  pad tap left
  pad stick -30000 0
  pad stick 0 0
  expect_picture pad-walked "$work/expect-pad-walked.png"
  pad tap b  # nothing in the world: no button ends the game
  sleep 0.5
  running || fail "B in the world ended the game"
  expect_picture pad-walked-b "$work/expect-pad-walked.png"

  # Save to slot 3 in four presses: LB opens the save prompt, whose picker offers the slots.
  pad tap lb
  expect_picker pad-slots "1 2 3 4 5 Esc"
  expect_game_picture pad-slots "$work/expect-pad-slots.png"
  before=$(find "$XDG_DATA_HOME/tileeng/screenshots" -name '*.png' 2>/dev/null | wc -l)
  xdotool key F12
  for _ in $(seq 50); do
    [ "$(find "$XDG_DATA_HOME/tileeng/screenshots" -name '*.png' | wc -l)" -gt "$before" ] && break
    sleep 0.1
  done
  screenshot=$(find "$XDG_DATA_HOME/tileeng/screenshots" -name '*.png' -newer "$work/pad.script" | sort | tail -1)
  [ -n "$screenshot" ] || fail "F12 at the slot prompt wrote no screenshot"
  count=$(differing_pixels "$screenshot" "$work/expect-pad-slots.png")
  [ "$count" = 0 ] || fail "the F12 screenshot at the slot prompt differs from the headless picture in $count pixels"
  echo "pad-slots: the F12 screenshot holds the game's screen only, without the picker"
  pad tap right
  pad tap right
  pad tap a
  expect_picker pad-saved closed
  expect_picture pad-saved "$work/expect-pad-saved.png"
  cmp -s "$game/saved/3.gsv" "$work/expect-3.gsv" || fail "the controller's save differs from the headless one"
  echo "controller: saved to slot 3 with LB, right, right, A, as the headless run did"
  pad tap left
  expect_picture pad-moved "$work/expect-pad-moved.png"
  # Load it in two presses: the picker offers the slot chosen last.
  pad tap rb
  pad tap a
  expect_picture pad-loaded "$work/expect-pad-loaded.png"
  echo "controller: loaded slot 3 with RB, A"

  pad tap a
  expect_picture pad-menu "$work/expect-pad-menu.png"
  pad tap y
  expect_picker pad-menu "o s l m i q Enter"
  pad tap a  # o
  expect_game_picture pad-options "$work/expect-pad-options.png"
  expect_picker pad-options "s l Enter"
  pad tap left  # Enter
  pad tap a
  expect_game_picture pad-menu-again "$work/expect-pad-menu-again.png"
  pad tap left
  pad tap left  # from Enter to i
  pad tap a
  expect_game_picture pad-items "$work/expect-pad-items.png"
  pad tap b  # the items screen takes no Esc: B closes the picker
  expect_picture pad-items "$work/expect-pad-items.png"
  pad tap a  # Enter
  expect_picture pad-menu-3 "$work/expect-pad-menu-3.png"
  pad tap y  # opens on i, chosen last
  pad tap left
  pad tap a  # m
  expect_game_picture pad-magic "$work/expect-pad-magic.png"
  pad tap a  # Enter, the only key
  expect_game_picture pad-menu-4 "$work/expect-pad-menu-4.png"
  pad tap right
  pad tap right  # from Enter round to s
  pad tap a
  expect_game_picture pad-status "$work/expect-pad-status.png"
  pad tap a
  expect_game_picture pad-menu-5 "$work/expect-pad-menu-5.png"
  pad tap left  # q
  pad tap a
  expect_picker pad-exit "1 2"
  expect_game_picture pad-exit "$work/expect-pad-exit.png"
  pad tap a      # 1: yes, exit
  pad tap right  # 2: no save
  pad tap a
  pad tap b  # the farewell takes no Esc: B closes the picker, and the D-pad gives arrows again
  expect_picker pad-farewell closed
  expect_game_picture pad-farewell "$work/expect-farewell.png"
  echo "controller: every info screen and the exit sequence through the picker"
  # Held, the D-pad repeats as a held key does: once at once, after 500 ms, then 10.9 a second,
  # so about 9 keys in 1.2 s. The farewell ignores them; the trace names every key it was given
  # (4 left arrows before: three steps and the one between the save and the load).
  pad down left
  sleep 1.2
  pad up left
  sleep 1.2  # the trace gives up on a key's picture after a second
  held=$(($(grep -c '^trace: key 0/75:' "$work/pad.err.log" || true) - 4))
  if [ "$held" -lt 7 ] || [ "$held" -gt 12 ]; then
    fail "the D-pad held for 1.2 s gave $held left arrows, not about 9"
  fi
  echo "controller: the D-pad held for 1.2 s gave $held left arrows"
  echo "down a" >&3  # the game ends on it, perhaps before the answer
  expect_exit "controller farewell" 5
  exec 3>&-
  program=
fi

# 4. A script replayed in the window on real time gives the headless state and picture.
cat >"$work/replay.script" <<EOF
wait 500
key Left
key Left
key Left
wait 1000
shot $work/replay-walked.png
state
EOF
launch replay --script "$work/replay.script"
expect_exit replay 15
replay_state=$(grep -m1 '^{' "$work/replay.out.log" || true)
[ "$replay_state" = "$walked_state" ] ||
  fail "the replay in the window ends in state $replay_state, the headless run in $walked_state"
count=$(differing_pixels "$work/replay-walked.png" "$work/expect-walked.png")
[ "$count" = 0 ] || fail "the replay's shot differs from the headless one in $count pixels"
echo "replay: the same state and shot as headless"

# 5. Live reload: a map source saved while the window plays shows at once, the picture a
# headless start from the edited sources gives; a source that breaks is reported (standard
# error and a notice) and the game goes on.
sources=$work/sources
cp -r "$here/../../data" "$sources"
python3 - "$sources/map.txt" >"$work/map.edited" <<'EOF_EDIT'
import sys
lines = open(sys.argv[1]).read().split("\n")
grid = [i for i, line in enumerate(lines) if line and not line.startswith(("#", "legend:", "start:"))]
# A copse of six trees left of the hero's start (37, 36): columns 34 and 35, rows 34 to 36.
for row in (34, 35, 36):
    line = lines[grid[row - 1]]
    assert line[33:35] == ".."
    lines[grid[row - 1]] = line[:33] + "TT" + line[35:]
sys.stdout.write("\n".join(lines))
EOF_EDIT
cp "$sources/map.txt" "$work/map.original"
cp "$work/map.edited" "$sources/map.txt"
"$(dirname "$tileeng")/tileeng-data" build "$sources" "$work/edited-game" >"$work/edited-build.log" 2>&1 ||
  fail "the edited sources do not build: $(cat "$work/edited-build.log")"
"$tileeng" --headless --data "$work/edited-game" --clock "$clock" --script <(printf 'wait 500\nshot %s\n' "$work/expect-reloaded.png") ||
  fail "headless run of the edited game failed"
[ "$(differing_pixels "$work/expect-start.png" "$work/expect-reloaded.png")" -gt 1000 ] ||
  fail "the trees hardly change the picture; the comparison would prove nothing"
cp "$work/map.original" "$sources/map.txt"
launch watch --watch "$sources"
expect_picture watch-start "$work/expect-start.png"
cp "$work/map.edited" "$sources/map.txt"
# The port's notice says so for a while over the strip below the view; then the window is the
# headless picture.
expect_notice watch-taken "$work/expect-reloaded.png"
expect_picture watch-reloaded "$work/expect-reloaded.png"
printf 'not a map\n' >"$sources/map.txt"
expect_notice watch-broken-notice "$work/expect-reloaded.png"
grep -q "^$sources/map.txt:" "$work/watch.err.log" || fail "the broken source is not reported: $(cat "$work/watch.err.log")"
expect_picture watch-broken "$work/expect-reloaded.png"
xdotool key Escape
expect_exit watch 5
echo "live reload: the saved map shows as a headless start from it; a broken one is reported"

echo "PASS"
