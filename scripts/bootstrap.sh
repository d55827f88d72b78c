#!/usr/bin/env bash
# Installs what is missing, builds, then plays the game, runs every test or makes the Debian
# package.
#   scripts/bootstrap.sh play [tileeng arguments...]
#   scripts/bootstrap.sh test
#   scripts/bootstrap.sh package      (writes build/package/tileeng_VERSION_ARCH.deb)
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-play}
shift || true

# What the game needs to build; the tests and benchmarks need more.
build_packages=(cmake g++ ninja-build pkg-config libsdl2-dev libpng-dev libcli11-dev)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool imagemagick x11-utils python3 clang
               libclang-rt-14-dev)

# The package's build finds its dependencies with dpkg-shlibdeps (dpkg-dev), which needs file.
package_packages=(dpkg-dev file)
# Checks of the desktop entry, the metainfo, the man pages and the package.
test_packages+=("${package_packages[@]}" desktop-file-utils appstream man-db lintian fakeroot)

packages=("${build_packages[@]}")
[ "$mode" = test ] && packages+=("${test_packages[@]}")
[ "$mode" = package ] && packages+=("${package_packages[@]}")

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

case "$mode" in
  play)
    cmake --preset default
    cmake --build --preset default -j "$jobs"
    exec build/default/tileeng "$@"
    ;;
  test)
    # The release build with warnings as errors, then the Debian package built, installed and
    # removed, then the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
    # then a short run of every fuzz target.
    cmake --preset ci
    cmake --build --preset ci -j "$jobs"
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
  *)
    echo "usage: $0 play [tileeng arguments...] | test | package" >&2
    exit 2
    ;;
esac
