#!/usr/bin/env bash
# Sets everything up and then plays or tests:
#   ./run.sh play        build and open the game in a window
#   ./run.sh test        build and run every test
#   ./run.sh test-asan   the same, built with AddressSanitizer and UBSan
#   ./run.sh build-asan, build-clang   only build that tree
#   ./run.sh test-clang  the same tests, built with clang
#   ./run.sh test-whole  each sanitizer test program run as whole processes, shuffled
#   ./run.sh fuzz [s]    the fuzz programs (clang, libFuzzer), each for s seconds (60)
#   ./run.sh bench       build and run the benchmarks
#   ./run.sh jobs        the planned parallel jobs and heavy jobs (for .ci/run)
set -euo pipefail
cd "$(dirname "$0")"
mode="${1:-play}"
shift || true

tools/install-deps.sh

# Parallel jobs: one per core, but no more than free memory allows, so a busy machine does
# not kill the compiler: 1.5 GiB for a compile or a sanitizer test, and a whole GiB more for
# each of the heaviest translation units (up to 2.2 GB), which Ninja runs in a pool of
# their own (DRAVOLT_HEAVY_JOBS) out of what the other jobs leave.
# DRAVOLT_JOBS and DRAVOLT_HEAVY_JOBS override.
plan_jobs() {
  local cores avail_mib by_memory heavy
  cores="$(nproc)"
  avail_mib="$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo 2>/dev/null || true)"
  [ -z "$avail_mib" ] && { echo "$cores $cores"; return; }
  by_memory=$(( avail_mib / 1536 ))
  [ "$by_memory" -lt 1 ] && by_memory=1
  [ "$by_memory" -gt "$cores" ] && by_memory="$cores"
  heavy=$(( (avail_mib - by_memory * 1536) / 1024 ))
  [ "$heavy" -lt 1 ] && heavy=1
  [ "$heavy" -gt "$by_memory" ] && heavy="$by_memory"
  echo "$by_memory $heavy"
}
read -r planned_jobs planned_heavy <<< "$(plan_jobs)"
jobs="${DRAVOLT_JOBS:-$planned_jobs}"
heavy_jobs="${DRAVOLT_HEAVY_JOBS:-$planned_heavy}"
[ "$heavy_jobs" -gt "$jobs" ] && heavy_jobs="$jobs"
# ccache: paths relative to the checkout, so that other checkouts hit the same objects.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
generate() { # dir, extra cmake args...
  local dir="$1"; shift
  if [ ! -f "$dir/build.ninja" ] || ! grep -qx "DRAVOLT_HEAVY_JOBS:STRING=$heavy_jobs" "$dir/CMakeCache.txt"; then
    cmake -S . -B "$dir" -G Ninja "$@" -DDRAVOLT_HEAVY_JOBS="$heavy_jobs"
  fi
}
configure() { # dir, extra cmake args...
  generate "$@"
  cmake --build "$1" --parallel "$jobs"
}
# The two check trees compile lighter than the play tree: the sanitizer reports need only
# line tables (-g1), and the clang tree only proves that clang builds and passes it (-O1, no
# debug info); together about a quarter less compile time.
asan_tree=(build-asan -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g1" "-DCMAKE_C_FLAGS_DEBUG=-g1"
  -DDRAVOLT_SANITIZE=ON -DDRAVOLT_BENCH=OFF)
clang_tree=(build-clang -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG"
  "-DCMAKE_C_FLAGS_RELEASE=-O1 -DNDEBUG" -DDRAVOLT_BENCH=OFF)
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The leak checker's own thread tracer can crash at exit ("Tracer caught signal 11") in a
# process holding many GL driver threads, after every test in it passed. Only that gets a
# second run; any other failure fails at once.
tracer_crash_only() { # log file
  grep -q -e "Tracer caught signal" -e "LeakSanitizer has encountered a fatal error" "$1" &&
    ! grep -q -e "^\[  FAILED  \]" -e "runtime error:" -e "ERROR: AddressSanitizer" "$1"
}

case "$mode" in
  jobs)
    echo "$jobs $heavy_jobs"
    ;;
  play)
    configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    exec build/dravolt "$@"
    ;;
  test)
    configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    ctest --test-dir build --output-on-failure --parallel "$jobs" "$@"
    ;;
  build-asan)
    configure "${asan_tree[@]}"
    ;;
  test-asan)
    configure "${asan_tree[@]}"
    junit="$PWD/build-asan/Testing/tests.xml"
    mkdir -p build-asan/Testing && rm -f "$junit"
    if ctest --test-dir build-asan --output-on-failure --parallel "$jobs" --output-junit "$junit" \
        --test-output-size-failed 4000000 --test-output-truncation middle "$@"; then
      exit 0
    fi
    # The failed tests whose output is only the tracer's crash run once more; any other fails.
    if ! python3 tools/ci/tracer_crashes.py "$junit"; then
      exit 1
    fi
    ctest --test-dir build-asan --output-on-failure --rerun-failed "$@"
    ;;
  build-clang)
    CC=clang CXX=clang++ configure "${clang_tree[@]}"
    ;;
  test-clang)
    CC=clang CXX=clang++ configure "${clang_tree[@]}"
    ctest --test-dir build-clang --output-on-failure --parallel "$jobs" "$@"
    ;;
  test-whole)
    # The per-test run starts a process per test; this runs each program whole, in a
    # shuffled order, so tests that leave state behind for the next one are found. The
    # programs run side by side, the game program in shards (each a whole process).
    # The seed changes with every run (DRAVOLT_SEED replays one).
    configure "${asan_tree[@]}"
    seed="${DRAVOLT_SEED:-$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 ))}"
    game_shards="${DRAVOLT_GAME_SHARDS:-4}"
    echo "== whole programs, shuffled with seed $seed (replay: DRAVOLT_SEED=$seed ./run.sh test-whole)"
    logs=build-asan/Testing/whole
    rm -rf "$logs" && mkdir -p "$logs"
    runs=()  # program:shards:index, the game's shards first: they take longest
    for ((i = 0; i < game_shards; ++i)); do runs+=("build-asan/tests/tests_Game:$game_shards:$i"); done
    for t in build-asan/tests/tests_*; do
      [ -x "$t" ] && [ "$t" != build-asan/tests/tests_Game ] && runs+=("$t:1:0")
    done
    whole_run() { # program, shards, index, log, gtest flags...
      local rc=0
      GTEST_TOTAL_SHARDS="$2" GTEST_SHARD_INDEX="$3" "$1" --gtest_shuffle --gtest_random_seed="$seed" \
        --gtest_brief=1 "${@:5}" > "$4" 2>&1 || rc=$?
      echo "$rc" > "$4.rc"
      return "$rc"
    }
    for run in "${runs[@]}"; do
      IFS=: read -r t shards index <<< "$run"
      while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
      whole_run "$t" "$shards" "$index" "$logs/$(basename "$t")-$index.log" "$@" &
    done
    wait || true
    failed=0
    for run in "${runs[@]}"; do
      IFS=: read -r t shards index <<< "$run"
      log="$logs/$(basename "$t")-$index.log"
      what="$t, shard $((index + 1)) of $shards"
      if [ "$(cat "$log.rc" 2>/dev/null)" = 0 ]; then
        echo "== $what passed"
        continue
      fi
      cat "$log"
      if tracer_crash_only "$log" && whole_run "$t" "$shards" "$index" "$log.again" "$@"; then
        echo "== $what passed on a second run (the leak checker's tracer crashed at exit)"
        continue
      fi
      [ -f "$log.again" ] && cat "$log.again"
      echo "== $what FAILED; replay: GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$index $t --gtest_shuffle --gtest_random_seed=$seed"
      failed=1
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
    echo "usage: $0 play|test|build-asan|test-asan|build-clang|test-clang|test-whole|fuzz|bench" >&2; exit 2 ;;
esac
