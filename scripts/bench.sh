#!/usr/bin/env bash
# Builds a Release tree and runs every benchmark program under bench/.
source "$(dirname "$0")/common.sh"
build="$root/build/release"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRANE_BENCH=ON -DKESTRANE_TESTS=OFF
cmake --build "$build"

shopt -s nullglob
for b in "$build"/bench/*/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
