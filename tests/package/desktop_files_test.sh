#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The files that make the game a desktop application, as the build made them: the desktop entry
# and the metainfo pass their validators, the man pages render without warnings and name every
# option and command the programs have, the icons and the screenshot are the sizes they claim,
# and the changelog and the metainfo's newest release are the project's version.
# Exit status 77: a validator is not installed.
#   desktop_files_test.sh SOURCE_DIR BUILD_DIR VERSION
set -euo pipefail

source_dir=$1
build_dir=$2
version=$3
for tool in desktop-file-validate appstreamcli man python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (packages desktop-file-utils, appstream, man-db, python3)"
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tileeng-desktop-files.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
dist=$build_dir/dist
metainfo=$dist/org.tileeng.veltmoor.metainfo.xml

desktop-file-validate "$source_dir/dist/tileeng.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }
echo "the desktop entry and the metainfo are valid"

# Each man page renders at 80 columns without a warning and names every option (tileeng) or
# command (tileeng-data) that the program's --help lists.
check_man() {
  local page=$1 program=$2 pattern=$3 word
  MANWIDTH=80 man --warnings -l "$page" >"$work/man.txt" 2>"$work/man.err" || fail "man cannot render $page"
  [ ! -s "$work/man.err" ] || fail "man warns about $page: $(cat "$work/man.err")"
  "$program" --help | grep -oE -e "$pattern" | sed 's/^ *//' | sort -u >"$work/words"
  [ -s "$work/words" ] || fail "no options found in $program --help"
  while read -r word; do
    grep -qF -- "$word" "$work/man.txt" || fail "$(basename "$page") does not describe $word"
  done <"$work/words"
  echo "$(basename "$page"): renders without warnings and describes $(wc -l <"$work/words") options and commands"
}
check_man "$dist/tileeng.6" "$build_dir/tileeng" '--[a-z-]+'
check_man "$dist/tileeng-data.1" "$build_dir/tileeng-data" '(--[a-z-]+|^  [a-z0-9]+ )'

# Sizes: the icons are square at their theme size, the screenshot as the metainfo says.
python3 - "$build_dir" "$metainfo" <<'PY' || fail "a picture is not the size it should be"
import re, struct, sys
build, metainfo = sys.argv[1], sys.argv[2]
def size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])
bad = []
for n in (16, 32, 48, 64, 128, 256):
    got = size(f"{build}/icons/hicolor/{n}x{n}/apps/tileeng.png")
    if got != (n, n): bad.append(f"icon {n}: {got}")
image = re.search(r'<image type="source" width="(\d+)" height="(\d+)">', open(metainfo).read())
shot = size(f"{build}/screenshots/veltmoor.png")
if not image or (int(image[1]), int(image[2])) != shot: bad.append(f"screenshot {shot} against {image and image.groups()}")
print("\n".join(bad) or "icons and screenshot: the sizes they claim")
sys.exit(1 if bad else 0)
PY

# The newest release named by the changelog and the metainfo is this version, on one date.
changelog_version=$(sed -n '1s/^tileeng (\([^)]*\)).*/\1/p' "$source_dir/dist/changelog")
changelog_date=$(date -u -d "$(sed -n 's/^ -- .*>  //p' "$source_dir/dist/changelog" | head -1)" +%F)
release=$(grep -m1 -o '<release version="[^"]*" date="[^"]*"' "$metainfo")
[ "$changelog_version" = "$version" ] || fail "the changelog's newest entry is $changelog_version, not $version"
[ "$release" = "<release version=\"$version\" date=\"$changelog_date\"" ] ||
  fail "the metainfo's newest release is $release; the changelog has $version on $changelog_date"
echo "changelog and metainfo: release $version of $changelog_date"
echo "PASS"
