#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs what is missing, builds, then plays the game, builds the browser page, runs every
# test or makes the Debian package.
#   scripts/bootstrap.sh play [tileeng arguments...]
#   scripts/bootstrap.sh web [--serve [PORT]]
#   scripts/bootstrap.sh test
#   scripts/bootstrap.sh package      (writes build/package/tileeng_VERSION_ARCH.deb)
#   scripts/bootstrap.sh bench [scripts/bench.sh arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-play}
shift || true

# What the game needs to build; the tests and benchmarks need more.
build_packages=(cmake g++ ninja-build pkg-config libsdl2-dev libpng-dev libcli11-dev zlib1g-dev)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool imagemagick x11-utils python3 clang clang-format
               libclang-rt-14-dev)
# Tiled's own tmxrasterizer and re-save check the maps the data tool writes for the editor.
test_packages+=(tiled)

# The package's build finds its dependencies with dpkg-shlibdeps (dpkg-dev), which needs file.
package_packages=(dpkg-dev file)
# Checks of the desktop entry, the metainfo, the man pages and the package.
test_packages+=("${package_packages[@]}" desktop-file-utils appstream man-db lintian fakeroot)
# The benchmarks count instructions with callgrind.
bench_packages=(valgrind)

# The browser page: emscripten (with node) builds it; the tests play it in Chromium, driven by
# playwright-core from npm.
web_packages=(emscripten python3)
browser_test_packages=(chromium)

packages=("${build_packages[@]}")
case "$mode" in
  web) packages+=("${web_packages[@]}") ;;
  test) packages+=("${test_packages[@]}" "${web_packages[@]}" "${browser_test_packages[@]}") ;;
  package) packages+=("${package_packages[@]}") ;;
  bench) packages+=("${test_packages[@]}" "${bench_packages[@]}") ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# node and npm may come from another package source than Debian's; any that runs will do.
if [ "$mode" = web ] || [ "$mode" = test ]; then
  command -v node >/dev/null || missing+=(nodejs)
fi
if [ "$mode" = test ]; then
  command -v npm >/dev/null || missing+=(npm)
fi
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

# The package's build, with the compiler and linker flags of Debian's own packages (hardening).
build_package() {
  local cxxflags ldflags
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
  ldflags=$(dpkg-buildflags --get LDFLAGS)
  cmake --preset package -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_MODULE_LINKER_FLAGS="$ldflags"
  cmake --build --preset package -j "$jobs"
  rm -f build/package/tileeng_*.deb
  (cd build/package && cpack -G DEB)
}

# The browser page over the game directory that a native build made.
build_page() {
  local game_dir=$1
  emcmake cmake --preset web -DTILEENG_GAME_SOURCE="$PWD/$game_dir"
  cmake --build --preset web -j "$jobs"
}

case "$mode" in
  play)
    # Only what the game needs to start: the program, its window module and the game directory.
    cmake --preset default
    cmake --build --preset default -j "$jobs" --target tileeng game_data
    exec build/default/tileeng "$@"
    ;;
  web)
    # The native data tool makes the game directory that the page embeds.
    cmake --preset default
    cmake --build --preset default -j "$jobs" --target game_data
    build_page build/default/game
    echo "The game in one page: build/web/tileeng.html"
    echo "  open file://$PWD/build/web/tileeng.html in a browser"
    echo "The site for a web server (works offline once visited, installable): build/web/site/"
    if [ "${1:-}" = --serve ]; then
      port=${2:-8000}
      if ! [[ $port =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
        echo "not a port number: $port" >&2
        exit 2
      fi
      # The site form: its WebAssembly compiles as it streams in, its service worker keeps it
      # (browsers allow service workers on localhost without HTTPS).
      echo "  served on http://localhost:$port/ until Ctrl+C"
      exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
    fi
    ;;
  test)
    # The release build with warnings as errors and the browser page, whose test plays it in
    # Chromium; then the Debian package built, installed and removed, then the whole suite again
    # under AddressSanitizer and UndefinedBehaviorSanitizer, then a short run of every fuzz target.
    cmake --preset ci
    cmake --build --preset ci -j "$jobs"
    build_page build/ci/game
    npm ci --prefix tests/web --no-audit --no-fund
    ctest --preset ci
    build_package
    tests/package/package_test.sh build/package/tileeng_*.deb
    cmake --preset asan
    cmake --build --preset asan -j "$jobs"
    ctest --preset asan
    scripts/fuzz.sh --smoke
    ;;
  package)
    build_package
    ;;
  bench)
    exec scripts/bench.sh "$@"
    ;;
  *)
    echo "usage: $0 play [tileeng arguments...] | web [--serve [PORT]] | test | package | bench [scripts/bench.sh arguments...]" >&2
    exit 2
    ;;
esac
