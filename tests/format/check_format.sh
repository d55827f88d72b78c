#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Every C++ file of src, app, tools and bench is as clang-format writes it (.clang-format); the
# files that are not are named, with the command that fixes them. Skipped (77) without clang-format.
#   check_format.sh SOURCE_DIR
set -euo pipefail
cd "$1"
formatter=${CLANG_FORMAT:-clang-format}
if ! command -v "$formatter" >/dev/null; then
  echo "clang-format not found: skipped"
  exit 77
fi
mapfile -d '' files < <(find src app tools bench \( -name '*.cpp' -o -name '*.h' \) -type f -print0 | sort -z)
unformatted=()
for file in "${files[@]}"; do
  "$formatter" --style=file --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
echo "${#files[@]} files checked with $("$formatter" --version)"
if [ ${#unformatted[@]} -gt 0 ]; then
  printf 'not formatted: %s\n' "${unformatted[@]}"
  echo "fix with: clang-format -i ${unformatted[*]}"
  exit 1
fi
