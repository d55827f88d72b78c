#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the build into a temporary prefix and plays the installed program: its games are
# saved under $XDG_DATA_HOME/tileeng/saved (else ~/.local/share/tileeng/saved) and loaded back
# from there, and the installed game directory is never written. A window build's installed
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

# A fingerprint of the installed game directory, to see that playing leaves it alone.
fingerprint() { (cd "$game" && find . -type f -exec md5sum {} + | sort); }
installed_before=$(fingerprint)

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
