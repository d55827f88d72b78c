#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Draws the pictures of docs/modding.md from the game's own art, as the guide's steps make
# them: the default sources copied, a tile painted (flowers in the grass), a pond drawn east of
# the hero's start, each built by tileeng-data and shown by a headless shot or by render.
# Needs a build of the programs and ImageMagick (convert); writes only docs/images/modding-*.png.
#   docs/images/make_modding_images.sh [BUILD_DIR]    (default build/default)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/default}" && pwd)
tool=$build/tileeng-data
game=$build/tileeng
out=$root/docs/images
work=$(mktemp -d "${TMPDIR:-/tmp}/tileeng-modding-images.XXXXXX")
trap 'rm -rf "$work"' EXIT

# PNGs without the time they were made, so that the same art gives the same bytes.
png() {
  local args=("$@")
  local target=${args[-1]}
  unset 'args[-1]'
  convert "${args[@]}" -strip -define png:exclude-chunks=date,time "$target"
}
built() { "$tool" build "$work/src" "$work/$1" >/dev/null; }
shot() {
  printf 'wait 100\nshot %s\n' "$work/$2.png" >"$work/shot.script"
  "$game" --headless --data "$work/$1" --script "$work/shot.script"
}

cp -r "$root/data" "$work/src"
built start
shot start start

# The tile: grass with white and red flowers, painted into images/grass1.txt.
"$tool" mdt2png "$work/start/Images/grass1.mdt" "$work/grass-before.png" --palette "$work/src/palette.txt"
python3 - "$work/src/images/grass1.txt" <<'EOF'
import sys
path = sys.argv[1]
lines = open(path).read().split("\n")
head = [l for l in lines if l.startswith(("#", "legend:"))]
rows = [list(l) for l in lines if l and not l.startswith(("#", "legend:"))]
def flower(column, row, petal):
    for dc, dr in ((0, -1), (-1, 0), (1, 0), (0, 1)):
        rows[row + dr][column + dc] = petal
    rows[row][column] = "y"
flower(6, 2, "w")
flower(11, 11, "r")
flower(2, 9, "w")
head[1] = "# colours: h grass dark; g grass; j grass light; w, r petals white and red; y their hearts"
head += ["legend: w 15", "legend: r 122", "legend: y 141"]
open(path, "w").write("\n".join(head + ["".join(r) for r in rows]) + "\n")
EOF
built meadow
shot meadow meadow
"$tool" mdt2png "$work/meadow/Images/grass1.mdt" "$work/grass-after.png" --palette "$work/src/palette.txt"
"$tool" enlarge "$work/grass-before.png" 12 "$work/grass-before-12.png"
"$tool" enlarge "$work/grass-after.png" 12 "$work/grass-after-12.png"
png "$work/grass-before-12.png" -size 16x192 xc:white "$work/grass-after-12.png" +append "$out/modding-tile.png"

# The pond: two by two cells of water three cells east of the hero, ringed by its eight kinds
# of coast piece.
python3 - "$work/src/map.txt" <<'EOF'
import sys
path = sys.argv[1]
lines = open(path).read().split("\n")
grid = [i for i, l in enumerate(lines) if l and not l.startswith(("#", "legend:", "start:"))]
for row, cells in {35: "CxxZ", 36: "d~~a", 37: "d~~a", 38: "EwwQ"}.items():
    line = lines[grid[row - 1]]
    assert line[38:42] == "....", (row, line[38:42])
    lines[grid[row - 1]] = line[:38] + cells + line[42:]
open(path, "w").write("\n".join(lines))
EOF
built pond
[ "$("$tool" check "$work/pond")" = ok ] || { "$tool" check "$work/pond"; exit 1; }
shot pond pond
# The world around the start, 16 pixels a cell from column 1 and row 1: columns 21 to 60,
# rows 24 to 47.
"$tool" render "$work/pond" "$work/world.png"
png "$work/world.png" -crop 640x384+320+368 +repage "$out/modding-pond-world.png"

# Before the save and at the next poll, as the running game shows them, and the start.
"$tool" enlarge "$work/start.png" 2 "$work/start-2.png"
png "$work/start-2.png" "$out/modding-start.png"
"$tool" enlarge "$work/meadow.png" 2 "$work/meadow-2.png"
png "$work/meadow-2.png" "$out/modding-meadow.png"
png "$work/meadow.png" -size 12x200 xc:white "$work/pond.png" +append "$out/modding-watch.png"
ls -l "$out"/modding-*.png
