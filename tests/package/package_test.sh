#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The Debian package as a player gets it: its files (dpkg-deb --contents), its dependencies,
# lintian without errors, then installed, played from the installed data and from a game built
# out of the installed sources, a game saved into
# the player's data folder, the package removed and purged, and the saved game still there.
# In CI (CI=true, as root, the package not yet installed) it is installed on the machine
# itself with dpkg -i; anywhere else into a throwaway root (dpkg --root).
#   package_test.sh TILEENG_VERSION_ARCH.deb
set -euo pipefail

deb=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/tileeng-package-test.XXXXXX")
root=$work/root
installed=
game_pid=
xvfb_pid=
cleanup() {
  local pid
  for pid in $game_pid $xvfb_pid; do
    if kill "$pid" 2>/dev/null; then wait "$pid" 2>/dev/null || true; fi
  done
  # A failed run still takes the package off the machine it put it on.
  if [ "$installed" = system ]; then dpkg -P tileeng >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# 1. The files.
dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | sort >"$work/contents"
version=$(dpkg-deb --field "$deb" Version)
for path in /usr/games/tileeng /usr/games/tileeng-data /usr/share/applications/tileeng.desktop \
  /usr/share/metainfo/org.tileeng.veltmoor.metainfo.xml /usr/share/man/man6/tileeng.6.gz \
  /usr/share/man/man1/tileeng-data.1.gz /usr/share/doc/tileeng/copyright /usr/share/doc/tileeng/changelog.gz \
  /usr/share/tileeng/game/maps/main1.map /usr/share/tileeng/game/zk.pal \
  /usr/share/tileeng/game/images/backgrnd/back01.nif /usr/share/tileeng/game/saved \
  /usr/share/tileeng/data/map.txt /usr/share/tileeng/data/palette.txt /usr/share/tileeng/data/LICENSE \
  /usr/share/tileeng/data/README.md \
  /usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/tileeng.png; do
  grep -qxF "$path" "$work/contents" || fail "the package has no $path"
done
grep -q '^/usr/lib/.*/tileeng/tileeng-window\.so$' "$work/contents" || fail "the package has no window backend"
[ "$(grep -c '^/usr/share/tileeng/game/Images/.*\.mdt$' "$work/contents")" = 47 ] ||
  fail "the package does not have the 47 images"
[ "$(grep -c '^/usr/share/tileeng/data/images/.*\.txt$' "$work/contents")" = 39 ] ||
  fail "the package does not have the sources of the 39 images"
outside=$(grep -v '^\(/usr\|/usr/.*\|\.\|\)$' "$work/contents" || true)
[ -z "$outside" ] || fail "the package installs outside /usr: $outside"
stray=$(grep -E '/saved/.+|\.stamp$|\.gsv$' "$work/contents" || true)
[ -z "$stray" ] || fail "the package holds saved games or build files: $stray"
echo "contents: $(wc -l <"$work/contents") paths, all under /usr, no saved games"

# 2. The run-time dependencies: the libraries the programs link, nothing of the build or tests.
depends=$(dpkg-deb --field "$deb" Depends)
for library in libsdl2-2.0-0 libpng16-16; do
  grep -q "\b$library\b" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
if grep -qE -- '-dev\b|gtest|benchmark|cli11' <<<"$depends"; then fail "a build or test package is a dependency: $depends"; fi
echo "depends: $depends"

# 3. lintian: no errors; what else it says is shown.
lintian --info "$deb" >"$work/lintian.log" 2>&1 || true
grep -v '^N:' "$work/lintian.log" | sed 's/^/lintian: /' || true
if grep -q '^E:' "$work/lintian.log"; then fail "lintian reports errors"; fi

# 4. Installed.
if [ "${CI:-}" = true ] && [ "$(id -u)" = 0 ] && ! dpkg-query -W tileeng >/dev/null 2>&1; then
  mode=system
  root=
  dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -i failed"; }
else
  # The libraries come from this machine, which has them (it built the package); dpkg's own
  # database of the throwaway root is empty, so its dependency check is left out.
  mode=throwaway
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
  touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
  dpkg_root=(dpkg --root="$root" --log=/dev/null --force-depends)
  [ "$(id -u)" = 0 ] || dpkg_root=(fakeroot "${dpkg_root[@]}" --force-not-root)
  "${dpkg_root[@]}" -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg --root -i failed"; }
fi
installed=$mode
echo "installed ($mode root)"

# The desktop entry's command, looked up as a player's session does.
exec_line=$(grep -m1 '^Exec=' "$root/usr/share/applications/tileeng.desktop")
program=${exec_line#Exec=}
program=${program%% *}
user_path=$root/usr/local/bin:$root/usr/bin:$root/bin:$root/usr/local/games:$root/usr/games
tileeng=$(PATH=$user_path command -v "$program") || fail "the desktop entry's command $program is not on a player's PATH"
[ "$tileeng" = "$root/usr/games/tileeng" ] || fail "the desktop entry starts $tileeng"

shown=$("$tileeng" --version) || fail "tileeng --version failed"
[[ "$shown" =~ ^tileeng\ ${version//./\\.}( \(git [0-9a-f]+(-dirty)?\))?$ ]] ||
  fail "tileeng --version says '$shown', the package is $version"
"$root/usr/games/tileeng-data" --version | grep -q "^tileeng-data $version" || fail "tileeng-data --version"
echo "version: $shown"

home=$work/home
mkdir -p "$home" "$work/elsewhere"

# 5. Started as the desktop starts it, on a private X server: a window named Veltmoor with the
# 64-pixel icon opens, and the window manager's close request ends the game with status 0.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xprop >/dev/null; then
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  display=:$(tr -d '\n' <"$work/display")
  (cd "$work/elsewhere" && exec env -u TILEENG_DATA -u XDG_DATA_HOME HOME="$home" XDG_CONFIG_HOME="$work/config" \
    DISPLAY="$display" PATH="$user_path" /bin/sh -c "exec ${exec_line#Exec=}") >"$work/window.log" 2>&1 &
  game_pid=$!
  window=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --pid "$game_pid" --name '^Veltmoor( - |$)' |
    head -1) || fail "the desktop entry's command opened no Veltmoor window: $(cat "$work/window.log")"
  icon=$(DISPLAY=$display xprop -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | cut -d, -f1-2)
  [ "$icon" = "_NET_WM_ICON = 64, 64" ] || fail "the window has no 64-pixel icon: $icon"
  DISPLAY=$display python3 "$(dirname "$0")/../window/send_wm_delete.py" "$window"
  status=0
  timeout 10 tail --pid="$game_pid" -f /dev/null || fail "the game did not end on the close request"
  wait "$game_pid" || status=$?
  game_pid=
  [ "$status" = 0 ] || fail "the game ended with status $status: $(cat "$work/window.log")"
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
  echo "the desktop entry's command opens the window Veltmoor with its icon"
else
  echo "no window start: Xvfb, xdotool or xprop is not installed"
fi

# 6. Played from the installed data by a player with a home of their own, from an unrelated
# directory: one step left, then a save into slot 1.
cp "$(dirname "$0")/../support/save_slot_1.script" "$work/save.script"
installed_files() { (cd "$root/usr/share/tileeng/game" && find . -type f -exec md5sum {} + | sort); }
before=$(installed_files)
state=$(cd "$work/elsewhere" && env -u TILEENG_DATA -u XDG_DATA_HOME HOME="$home" \
  "$tileeng" --headless --script "$work/save.script") || fail "the scripted run of the installed game failed"
saved=$home/.local/share/tileeng/saved/1.gsv
[ -f "$saved" ] || fail "no saved game at $saved: $(find "$work" -name '*.gsv')"
grep -q '"viewX":' <<<"$state" || fail "the scripted run printed no state: $state"
[ "$(installed_files)" = "$before" ] || fail "playing changed the installed game directory"
saved_sum=$(md5sum <"$saved")
echo "played the installed game: $state; saved $saved"

# The sources in the package, as the man page tells a player to use them: built into a game
# of their own, the installed game file for file, which plays from there.
"$root/usr/games/tileeng-data" build "$root/usr/share/tileeng/data" "$home/mygame" >"$work/build.log" 2>&1 ||
  { cat "$work/build.log" >&2; fail "tileeng-data build /usr/share/tileeng/data failed"; }
[ "$(cd "$home/mygame" && find . -type f -exec md5sum {} + | sort)" = "$before" ] ||
  fail "the game built from the installed sources is not the installed game"
own_state=$(cd "$work/elsewhere" && env -u TILEENG_DATA HOME="$home" \
  "$tileeng" --data "$home/mygame" --headless --script "$work/save.script") ||
  fail "the game built from the installed sources does not play"
[ "$own_state" = "$state" ] || fail "the game built from the installed sources plays otherwise: $own_state"
[ -f "$home/mygame/saved/1.gsv" ] || fail "the game of one's own does not keep its saved games in its own saved/"
echo "built /usr/share/tileeng/data into a game of one's own and played it: $own_state"

# 7. Removed and purged: the program is gone, the saved game stays.
if [ "$mode" = system ]; then
  { dpkg -r tileeng && dpkg -P tileeng; } >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log" >&2; fail "dpkg -r / -P failed"; }
else
  { "${dpkg_root[@]}" -r tileeng && "${dpkg_root[@]}" -P tileeng; } >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log" >&2; fail "dpkg --root -r / -P failed"; }
fi
installed=
if [ -e "$root/usr/games/tileeng" ] || [ -e "$root/usr/share/tileeng" ]; then fail "files remain after removal"; fi
[ -f "$saved" ] || fail "the saved game is gone after the removal"
[ "$(md5sum <"$saved")" = "$saved_sum" ] || fail "the saved game changed with the removal"
echo "removed and purged; the saved game $saved is still there"
echo "PASS"
