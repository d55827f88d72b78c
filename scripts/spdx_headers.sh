#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The licence line every source file starts with (after a script's #! line):
#   scripts/spdx_headers.sh --check   lists the files without one; status 1 if there are any
#   scripts/spdx_headers.sh --add     writes it into each of them
# Source files: the C++ sources and headers, the page's and the browser test's JavaScript, the
# CMake files, the shell and Python scripts that git tracks. The art, palette and map sources (data/) are under CC-BY-4.0, named in
# data/LICENSE; their text formats keep no such line.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
[ "$mode" = --check ] || [ "$mode" = --add ] || { echo "usage: $0 --check | --add" >&2; exit 2; }
if ! command -v git >/dev/null || [ ! -e .git ]; then
  echo "SKIP: not a git checkout"
  exit 77
fi

readonly licence="SPDX-License-Identifier: GPL-2.0-or-later"
missing=0
while IFS= read -r -d '' file; do
  case $file in
    *.cpp | *.h | *.js | *.mjs) comment=// ;;
    *.cmake | */CMakeLists.txt | CMakeLists.txt | *.sh | *.py | .ci/run) comment='#' ;;
    *) continue ;;
  esac
  line=1
  [ "$(head -c 2 "$file")" = '#!' ] && line=2
  sed -n "${line}p" "$file" | grep -q "SPDX-License-Identifier:" && continue
  missing=$((missing + 1))
  if [ "$mode" = --check ]; then
    echo "$file: line $line is not an SPDX licence line"
  else
    sed -i "${line}i $comment $licence" "$file"
  fi
done < <(git ls-files -z)

if [ "$mode" = --check ]; then
  [ "$missing" = 0 ] && echo "every source file names its licence" && exit 0
  exit 1
fi
echo "added the licence line to $missing files"
