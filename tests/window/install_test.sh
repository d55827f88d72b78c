#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the build into a temporary prefix and plays the installed program: its games are
# saved under $XDG_DATA_HOME/tileeng/saved (else ~/.local/share/tileeng/saved) and loaded back
# from there, without such a folder a save is refused, and the installed game directory is
# never written. The build tree's game saves in the same place. The installed sources build
# into the installed game, which plays. A window build's installed
# program reaches its window backend.
#   install_test.sh CMAKE BUILD_DIR [WINDOW]     (WINDOW: 1 for a build with the window)
set -euo pipefail

cmake_command=$1
build_dir=$2
window=${3:-0}

work=$(mktemp -d "${TMPDIR:-/tmp}/tileeng-install-test.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

prefix=$work/prefix
"$cmake_command" --install "$build_dir" --prefix "$prefix" >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }

game=$prefix/share/tileeng/game
for path in bin/tileeng bin/tileeng-data; do
  [ -x "$prefix/$path" ] || fail "$path is not installed"
done
for path in maps Images images/backgrnd saved zk.pal; do
  [ -e "$game/$path" ] || fail "the installed game has no $path"
done
[ ! -e "$game/.stamp" ] || fail "the build's stamp file was installed"
# The builder's own saved games stay in the build tree.
[ -z "$(ls -A "$game/saved")" ] || fail "saved games were installed: $(ls "$game/saved")"
for path in share/applications/tileeng.desktop share/metainfo/org.tileeng.veltmoor.metainfo.xml \
  share/man/man6/tileeng.6.gz share/man/man1/tileeng-data.1.gz share/doc/tileeng/copyright \
  share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/tileeng.png; do
  [ -f "$prefix/$path" ] || fail "$path is not installed"
done

# A fingerprint of a game directory (the installed one unless named), to see that playing
# leaves it alone.
fingerprint() { (cd "${1:-$game}" && find . -type f -exec md5sum {} + | sort); }
installed_before=$(fingerprint)

# The sources of the default game, with their licence: a player's own copy builds into the
# installed game file for file, and plays.
sources=$prefix/share/tileeng/data
for path in map.txt palette.txt LICENSE README.md; do
  [ -f "$sources/$path" ] || fail "the sources have no $path"
done
[ "$(find "$sources/images" -name '*.txt' | wc -l)" = 39 ] || fail "the sources do not have the 39 images"
[ ! -e "$sources/CMakeLists.txt" ] || fail "the build's CMakeLists.txt was installed with the sources"
"$prefix/bin/tileeng-data" build "$sources" "$work/mygame" >"$work/build.log" 2>&1 ||
  { cat "$work/build.log" >&2; fail "tileeng-data build from the installed sources failed"; }
[ "$(fingerprint "$work/mygame")" = "$installed_before" ] ||
  fail "the game built from the installed sources is not the installed game"
printf 'key Left\nwait 100\nstate\n' >"$work/walk.script"
walked=$(cd "$work" && "$prefix/bin/tileeng" --headless --data "$work/mygame" --script "$work/walk.script") ||
  fail "the game built from the installed sources does not play"
grep -q '"viewX":26,"viewY":30,"facing":4' <<<"$walked" || fail "the built game walked to $walked"
echo "built the installed sources into a game of one's own and played it"

cp "$(dirname "$0")/../support/save_slot_1.script" "$work/save.script"
cat >"$work/load.script" <<'EOF'
key l
key 1
wait 1500
state
EOF

# Runs the installed program with the environment given before the script name; prints its
# standard output. Started from an unrelated directory so that nothing relative is found by luck.
play() {
  local script=$1
  shift
  (cd "$work" && env -u TILEENG_DATA "$@" "$prefix/bin/tileeng" --headless --script "$script") ||
    fail "tileeng --headless --script $script ended with status $?"
}

# The position part of a state line: what a saved game brings back.
position() { grep -o '"viewX":[0-9-]*,"viewY":[0-9-]*,"facing":[0-9-]*' <<<"$1"; }

check_saves_under() {
  local saved=$1
  shift
  local saved_state loaded_state
  saved_state=$(play "$work/save.script" "$@")
  [ -f "$saved/1.gsv" ] || fail "no saved game at $saved/1.gsv; found: $(find "$work" -name '*.gsv')"
  loaded_state=$(play "$work/load.script" "$@")
  [ "$(position "$loaded_state")" = "$(position "$saved_state")" ] ||
    fail "the game loaded from $saved is not the one saved: $loaded_state against $saved_state"
  echo "saved and loaded $saved/1.gsv: $(position "$loaded_state")"
}

check_saves_under "$work/xdg/tileeng/saved" XDG_DATA_HOME="$work/xdg" HOME="$work/home"
[ ! -e "$work/home/.local" ] || fail "XDG_DATA_HOME is set, yet something was written under HOME"
check_saves_under "$work/home2/.local/share/tileeng/saved" -u XDG_DATA_HOME HOME="$work/home2"
# A relative XDG_DATA_HOME is ignored, as the XDG rules say: the saves go under HOME.
check_saves_under "$work/home3/.local/share/tileeng/saved" XDG_DATA_HOME=relative HOME="$work/home3"
[ ! -e "$work/relative" ] || fail "the relative XDG_DATA_HOME was used"

# Without a data folder to use, a save is refused and says why on standard error; the game goes
# on, and no saved game is written anywhere.
saves_before=$(find "$work" -name '*.gsv' | sort)
refused_save() {
  local name=$1 reason=$2 state
  shift 2
  state=$(cd "$work" && env -u TILEENG_DATA "$@" "$prefix/bin/tileeng" --headless --script "$work/save.script" \
    2>"$work/refused.log") || fail "$name: the run ended with status $?: $(cat "$work/refused.log")"
  grep -q '"viewX":' <<<"$state" || fail "$name: the game did not go on after the refused save"
  grep -qF "tileeng: cannot save 1.gsv: $reason" "$work/refused.log" ||
    fail "$name: standard error does not say why: $(cat "$work/refused.log")"
  echo "$name: the save was refused: $(head -1 "$work/refused.log")"
}
refused_save "no HOME" "no folder for saved games" -u HOME -u XDG_DATA_HOME
refused_save "only relative folders" "no folder for saved games" HOME=home XDG_DATA_HOME=data
: >"$work/a-file"
refused_save "a data folder that cannot be made" \
  "cannot make the saved-games directory $work/a-file/tileeng/saved" XDG_DATA_HOME="$work/a-file" HOME="$work/home"
[ "$(find "$work" -name '*.gsv' | sort)" = "$saves_before" ] || fail "a refused save wrote a saved game"

# The build tree's game keeps its saves in the same place as the installed one, so that removing
# the build keeps them; its own "saved" stays as it was.
built_saved() { (cd "$build_dir/game/saved" && find . -type f -exec md5sum {} + | sort); }
built_before=$(built_saved)
(cd "$work" && env -u TILEENG_DATA XDG_DATA_HOME="$work/built-xdg" HOME="$work/home" "$build_dir/tileeng" \
  --headless --script "$work/save.script" >/dev/null) || fail "the build tree's game ended with status $?"
[ -f "$work/built-xdg/tileeng/saved/1.gsv" ] || fail "the build tree's game did not save under XDG_DATA_HOME"
[ "$(built_saved)" = "$built_before" ] || fail "the build tree's game wrote into its own saved directory"
echo "the build tree's game saved into $work/built-xdg/tileeng/saved"

if [ "$window" = 1 ]; then
  # With no display to open, a backend that was found reports that it cannot open its window.
  status=0
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/xdg" "$prefix/bin/tileeng" >"$work/window.log" 2>&1) || status=$?
  if [ "$status" != 1 ] || ! grep -q "cannot open a window" "$work/window.log"; then
    fail "the installed program does not reach its window backend (status $status): $(cat "$work/window.log")"
  fi
  echo "the installed program reaches its window backend"
fi

[ "$(fingerprint)" = "$installed_before" ] || fail "playing changed the installed game directory"
echo "PASS"
