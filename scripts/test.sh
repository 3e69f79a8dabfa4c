#!/usr/bin/env bash
# Installs what is missing, builds the program as scripts/run.sh builds it for a user and
# starts it once through that script, builds everything once with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (the libraries also instrumented for the fuzzers), runs every
# test, then runs each fuzz target of the sanitized build briefly on its seeds.
# Each stage says how long it took, so a slow CI run shows where its minutes went.
source "$(dirname "$0")/common.sh"
build="$root/build/asan"
stage_start=$SECONDS
stage_done() {
  echo "test: $1 took $((SECONDS - stage_start)) s" >&2
  stage_start=$SECONDS
}

# First the program as the README's first command builds it, with the user's compiler and
# options: a file that compiles only in CI's tree fails here, within minutes.
scripts/run_check.sh
stage_done "user's build and start"

# The benchmark programs are built too, though not run here, so that a change to what they
# call cannot leave them uncompiled until someone times something.
# Line tables are all a sanitizer's report needs and compile faster than full debug
# information; LLVM's linker links the large sanitized test programs several times faster.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only \
  -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld \
  -DCMAKE_MODULE_LINKER_FLAGS=-fuse-ld=lld \
  -DKESTRANE_SANITIZE=ON -DKESTRANE_FUZZ=ON -DKESTRANE_UNITY=ON -DKESTRANE_BENCH=ON
stage_done "configure"
cmake --build "$build"
stage_done "sanitized build"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
stage_done "tests"

FUZZ_BUILD="$build" FUZZ_SECONDS="${FUZZ_SECONDS:-5}" scripts/fuzz.sh
stage_done "fuzzing"
