#!/bin/sh
# A second process on a data folder that another one holds is refused: it says so and
# exits non-zero. The holder here is flock(1) on the same lock file.
set -u
dravolt=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
out=$(flock "$dir/dravolt.lock" "$dravolt" --headless --frames 1 --data-dir "$dir" 2>&1)
code=$?
if [ "$code" -ne 5 ]; then
    echo "the second instance was not refused (exit $code): $out"
    exit 1
fi
case "$out" in
*"already running with the data folder $dir"*) ;;
*) echo "no clear message: $out"; exit 1 ;;
esac
if [ -e "$dir/prefs.json" ]; then
    echo "the refused instance wrote into the folder"
    exit 1
fi
