#!/usr/bin/env bash
# Installs what is missing, builds, then plays the game or runs every test.
#   scripts/bootstrap.sh play [tileeng arguments...]
#   scripts/bootstrap.sh test
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-play}
shift || true

# What the game needs to build; the tests and benchmarks need more.
build_packages=(cmake g++ ninja-build pkg-config libsdl2-dev libpng-dev libcli11-dev)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool imagemagick x11-utils python3 clang
               libclang-rt-14-dev)

packages=("${build_packages[@]}")
[ "$mode" = test ] && packages+=("${test_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages. Run:"
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

jobs=$(nproc 2>/dev/null || echo 2)

case "$mode" in
  play)
    cmake --preset default
    cmake --build --preset default -j "$jobs"
    exec build/default/tileeng "$@"
    ;;
  test)
    # The release build with warnings as errors, then the whole suite again under
    # AddressSanitizer and UndefinedBehaviorSanitizer, then a short run of every fuzz target.
    cmake --preset ci
    cmake --build --preset ci -j "$jobs"
    ctest --preset ci
    cmake --preset asan
    cmake --build --preset asan -j "$jobs"
    ctest --preset asan
    scripts/fuzz.sh --smoke
    ;;
  *)
    echo "usage: $0 play [tileeng arguments...] | test" >&2
    exit 2
    ;;
esac
