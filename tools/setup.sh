#!/usr/bin/env bash
# Sets up a Debian 12 machine for Veltrona-pH (installs the Debian packages that are missing), builds
# the program and its tests, and then starts the program ("run") or runs every test ("test").
# "fuzz [executions]" builds the fuzz targets with clang instead and runs each on its corpus: 20000
# executions by default, as CI does; a larger count spreads each target over every core in turn.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev qt6-translations-l10n
          fonts-liberation2 libgtest-dev libgmock-dev libbenchmark-dev poppler-utils)
# libFuzzer and the sanitizer runtimes of clang are a package of their own.
[ "${1:-}" = fuzz ] && packages+=(clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

if [ "${1:-}" = fuzz ]; then
  runs=${2:-20000}
  # The short run puts the targets side by side; a long one gives each target every core.
  forks=0 parallel=$(nproc)
  [ -n "${2:-}" ] && forks=$(nproc) parallel=1
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DVELTRONA_FUZZ=ON -DVELTRONA_BUILD_TESTS=OFF -DVELTRONA_BUILD_BENCH=OFF \
    -DVELTRONA_FUZZ_RUNS="$runs" -DVELTRONA_FUZZ_FORKS="$forks"
  cmake --build build-fuzz --target fuzzers
  cd build-fuzz && exec ctest --output-on-failure -j "$parallel"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build

case "${1:-}" in
  run) exec ./build/src/app/veltrona-ph ;;
  test) cd build && exec ctest --output-on-failure -j "$(nproc)" ;;
  *) echo "usage: $0 run|test|fuzz [executions]" >&2; exit 2 ;;
esac
