#!/usr/bin/env bash
# Sets everything up and then plays or tests:
#   ./run.sh play        build and open the game in a window
#   ./run.sh test        build and run every test
#   ./run.sh test-asan   the same, built with AddressSanitizer and UBSan
#   ./run.sh test-clang  the same, built with clang
#   ./run.sh test-whole  each sanitizer test program run as one process, shuffled
#   ./run.sh fuzz [s]    the fuzz programs (clang, libFuzzer), each for s seconds (60)
#   ./run.sh bench       build and run the benchmarks
set -euo pipefail
cd "$(dirname "$0")"
mode="${1:-play}"
shift || true

tools/install-deps.sh

# Parallel jobs: one per core, but no more than free memory allows (about 1.5 GiB for
# the heaviest compile or a sanitizer test), so a busy machine does not kill the compiler.
# DRAVOLT_JOBS overrides.
jobs_for_memory() {
  local cores avail_kib by_memory
  cores="$(nproc)"
  avail_kib="$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || true)"
  by_memory=$(( ${avail_kib:-0} / (1536 * 1024) ))
  [ "$by_memory" -lt 1 ] && by_memory=1
  [ -z "$avail_kib" ] && by_memory="$cores"
  echo $(( cores < by_memory ? cores : by_memory ))
}
jobs="${DRAVOLT_JOBS:-$(jobs_for_memory)}"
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
    # The leak checker's own thread tracer can crash at exit ("Tracer caught signal 11") in
    # a process holding many GL driver threads, after every test in it passed; a test gets a
    # second run for that, and one that fails twice still fails.
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir build-asan --output-on-failure --parallel "$jobs" --repeat until-pass:2 "$@"
    ;;
  test-clang)
    CC=clang CXX=clang++ configure build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRAVOLT_BENCH=OFF
    ctest --test-dir build-clang --output-on-failure --parallel "$jobs" "$@"
    ;;
  test-whole)
    # The per-test run starts a process per test; this runs each program whole, in a
    # shuffled order, so tests that leave state behind for the next one are found.
    configure build-asan -DCMAKE_BUILD_TYPE=Debug -DDRAVOLT_SANITIZE=ON -DDRAVOLT_BENCH=OFF
    failed=0
    for t in build-asan/tests/tests_*; do
      [ -x "$t" ] || continue
      echo "== $t (whole, shuffled)"
      ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$t" --gtest_shuffle --gtest_brief=1 "$@" || failed=1
    done
    exit "$failed"
    ;;
  fuzz)
    # Only the fuzz programs and the joined definitions (their seed) are built here.
    [ -f build-fuzz/build.ninja ] || CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRAVOLT_FUZZ=ON -DDRAVOLT_BENCH=OFF
    cmake --build build-fuzz --parallel "$jobs" --target fuzz
    exec fuzz/run.sh build-fuzz "$@"
    ;;
  bench)
    configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    for b in build/bench/bench_*; do "$b" "$@"; done
    ;;
  *)
    echo "usage: $0 play|test|test-asan|test-clang|test-whole|fuzz|bench" >&2; exit 2 ;;
esac
