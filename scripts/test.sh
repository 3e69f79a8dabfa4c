#!/usr/bin/env bash
# Installs what is missing, builds everything once with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (the libraries also instrumented for the fuzzers), runs every test,
# then runs each fuzz target of the same build briefly on its seeds.
source "$(dirname "$0")/common.sh"
build="$root/build/asan"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DKESTRANE_SANITIZE=ON -DKESTRANE_FUZZ=ON -DKESTRANE_UNITY=ON
cmake --build "$build"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

FUZZ_BUILD="$build" FUZZ_SECONDS="${FUZZ_SECONDS:-5}" scripts/fuzz.sh
