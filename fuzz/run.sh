#!/usr/bin/env bash
# Runs each fuzz program for a bounded time from a seed corpus of the shipped files:
#   fuzz/run.sh <build folder> [seconds per program, 60]
# New inputs go to <build>/fuzz/corpus/<program> (kept between runs); a crash, leak,
# sanitizer report or hang leaves its input in <build>/fuzz/findings and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:?usage: fuzz/run.sh <build folder> [seconds]}"
seconds="${2:-60}"
work="$build/fuzz"
mkdir -p "$work/findings"

seed() { # program, files...
  local dir="$work/corpus/$1"; shift
  mkdir -p "$dir"
  cp -f "$@" "$dir/"
}
seed definitions "$build/assets/Definitions.json" assets/Definitions/*.json
seed localization assets/Localization/*.csv
seed profile fuzz/seeds/profile/*

failed=0
for program in definitions localization profile; do
  echo "== fuzz_$program for ${seconds} s"
  dict=()
  [ "$program" != localization ] && dict=(-dict=fuzz/json.dict)
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$build/fuzz/fuzz_$program" "$work/corpus/$program" "${dict[@]}" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -max_len=262144 -artifact_prefix="$work/findings/$program-" -print_final_stats=1 \
      2> "$work/$program.log"; then
    failed=1
    tail -n 40 "$work/$program.log"
  fi
  grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$work/$program.log" || true
done
exit "$failed"
