#!/usr/bin/env bash
# Runs each libFuzzer target for FUZZ_SECONDS (default 60) on its seed corpus in
# fuzz/corpus/<target>/. A crash fails the script. FUZZ_BUILD names a tree that already holds
# the targets (scripts/test.sh passes its own); without it the script builds its own optimised
# tree, faster per input for longer local runs.
source "$(dirname "$0")/common.sh"
seconds="${FUZZ_SECONDS:-60}"
if [ -n "${FUZZ_BUILD:-}" ]; then
  build="$FUZZ_BUILD"
else
  build="$root/build/fuzz"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DKESTRANE_FUZZ=ON -DKESTRANE_TESTS=OFF
  cmake --build "$build"
fi

# Targets run side by side, one a core (FUZZ_JOBS), so CI's short runs cost minutes, not tens.
jobs="${FUZZ_JOBS:-$(nproc)}"

fuzz_one() {
  local target="$1" name seeds work
  name="$(basename "$target")"
  seeds="$root/fuzz/corpus/$name"
  # Each run starts from the stored seeds alone, so a clean checkout in CI tries exactly the
  # inputs a local run of the same length tried.
  work="$build/corpus/$name"
  rm -rf "$work"
  mkdir -p "$work"
  echo "fuzz: $name for ${seconds}s"
  # A fixed seed keeps CI's short runs repeatable: the same inputs are tried on every run.
  # No input of a fuzzed reader may ask for more than 512 MB in one allocation.
  # A crashing input is kept in the build tree, never in the checkout.
  if ! "$target" -seed="${FUZZ_SEED:-1}" -artifact_prefix="$build/$name-" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -print_final_stats=0 \
    "$work" "$seeds" 2>"$build/$name.log"; then
    echo "fuzz: $name failed:" >&2
    tail -n 60 "$build/$name.log" >&2
    return 1
  fi
}

shopt -s nullglob
failed=0
running=0
for target in "$build"/fuzz/*/fuzz_*; do
  [ -x "$target" ] || continue
  fuzz_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
