#!/usr/bin/env bash
# run_script_test.sh SOURCE_ROOT: scripts/run.sh on a stand-in build tree whose one rule writes
# a program that echoes its arguments. A new user sees that the first build takes minutes and
# the build's progress as it goes; a second start says nothing of the kind; a failing build
# shows its messages and ends with an error.
set -euo pipefail
source_root="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "run_script: $*" >&2; exit 1; }

tree() {  # tree DIR COMMAND: a configured tree whose kestrane target runs COMMAND
  mkdir -p "$1"
  printf '%s\n' "CMAKE_GENERATOR:INTERNAL=Ninja" "CMAKE_MAKE_PROGRAM:FILEPATH=$(command -v ninja)" \
    "CMAKE_PROJECT_NAME:STATIC=kestrane" > "$1/CMakeCache.txt"
  cat > "$1/build.ninja" <<NINJA
rule program
  command = $2
  description = Linking the stand-in program
build bin/kestrane: program
build kestrane: phony bin/kestrane
NINJA
}
run() {  # run DIR: the run script on DIR, its output in DIR.out and DIR.err
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen KESTRANE_BUILD_DIR="$1" \
    "$source_root/scripts/run.sh" first.ct >"$1.out" 2>"$1.err"
}

printf '#!/bin/sh\necho started "$@"\n' > "$scratch/program"
chmod +x "$scratch/program"
tree "$scratch/good" "mkdir -p bin && cp $scratch/program bin/kestrane"
run "$scratch/good" || fail "first start: status $? $(cat "$scratch/good.err")"
grep -q "the first build takes some minutes" "$scratch/good.err" || fail "no first-build note: $(cat "$scratch/good.err")"
grep -q "Linking the stand-in program" "$scratch/good.err" || fail "no build progress: $(cat "$scratch/good.err")"
grep -q "^started .*/first.ct$" "$scratch/good.out" || fail "program not started: $(cat "$scratch/good.out")"

run "$scratch/good" || fail "second start: status $?"
! grep -q "first build" "$scratch/good.err" || fail "first-build note on a built tree"
grep -q "^started " "$scratch/good.out" || fail "second start did not start the program"

tree "$scratch/bad" "echo 'stand-in: error: no such member' >&2; false"
status=0
run "$scratch/bad" || status=$?
[ "$status" -eq 1 ] || fail "failing build: status $status"
grep -q "stand-in: error: no such member" "$scratch/bad.err" || fail "build error not shown: $(cat "$scratch/bad.err")"
grep -q "the build failed" "$scratch/bad.err" || fail "no failure line: $(cat "$scratch/bad.err")"
[ ! -s "$scratch/bad.out" ] || fail "a failed build started something: $(cat "$scratch/bad.out")"
echo "run_script: ok"
