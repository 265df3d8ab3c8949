#!/usr/bin/env bash
# Sets everything up and then plays or tests:
#   ./run.sh play        build and open the game in a window
#   ./run.sh test        build and run every test
#   ./run.sh test-asan   the same, built with AddressSanitizer and UBSan
#   ./run.sh bench       build and run the benchmarks
set -euo pipefail
cd "$(dirname "$0")"
mode="${1:-play}"
shift || true

tools/install-deps.sh

jobs="$(nproc)"
# ccache: paths relative to the checkout, so that other checkouts hit the same objects.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
configure() { # dir, extra cmake args...
  local dir="$1"; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@"
  fi
  cmake --build "$dir" --parallel "$jobs"
}

case "$mode" in
  play)
    configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    exec build/dravolt "$@"
    ;;
  test)
    configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    ctest --test-dir build --output-on-failure --parallel "$jobs" "$@"
    ;;
  test-asan)
    configure build-asan -DCMAKE_BUILD_TYPE=Debug -DDRAVOLT_SANITIZE=ON -DDRAVOLT_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir build-asan --output-on-failure --parallel "$jobs" "$@"
    ;;
  bench)
    configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    for b in build/bench/bench_*; do "$b" "$@"; done
    ;;
  *)
    echo "usage: $0 play|test|test-asan|bench" >&2; exit 2 ;;
esac
