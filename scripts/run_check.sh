#!/usr/bin/env bash
# Builds the program in the user's configuration (build/run, as scripts/run.sh builds it) and
# starts it once through scripts/run.sh itself under a virtual X display, on the demo circuit,
# with scratch folders: it must paint the demo into its window and end cleanly when closed.
# CI runs this so that the README's first command is the one it proves, compiler and all.
# The grab and report stay in build/run/run_check for a look.
source "$(dirname "$0")/common.sh"
build="$root/build/run"
out="$build/run_check"

# The build first, on its own: its minutes are not the start's, and its messages stay apart.
build_program "$build"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/base" "$scratch/config" "$scratch/runtime" "$out"
chmod 700 "$scratch/runtime"
rm -f "$out/main_window.png" "$out/main_window.txt"
cat > "$scratch/steps" <<STEPS
grab $out/main_window.png
report $out/main_window.txt
close
STEPS

fail() { echo "run_check: $*" >&2; exit 1; }

status=0
# A real X server (not the offscreen platform): what a user's desktop gives the program.
env -u QT_QPA_PLATFORM -u KESTRANE_BUILD_DIR -u WAYLAND_DISPLAY HOME="$scratch/home" \
  KESTRANE_HOME="$scratch/base" XDG_CONFIG_HOME="$scratch/config" \
  XDG_DATA_HOME="$scratch/home/data" XDG_RUNTIME_DIR="$scratch/runtime" \
  KESTRANE_TEST_HOOK="$scratch/steps" \
  timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" "$root/scripts/run.sh" \
  >"$scratch/stdout" 2>"$scratch/stderr" || status=$?
[ "$status" -eq 0 ] || { cat "$scratch/stderr" >&2; fail "exit status $status (124: not closed within 120 s)"; }
[ -s "$out/main_window.png" ] || fail "no grab written"
[ -f "$out/main_window.txt" ] || fail "no report written"
grep -qx "sheet_windows=1" "$out/main_window.txt" || fail "sheet windows: $(cat "$out/main_window.txt")"
# The demo painted: its symbols and wires, not a blank sheet with a frame.
inked="$(sed -n 's/^sheet_inked=//p' "$out/main_window.txt")"
[ "${inked:-0}" -gt 2000 ] || fail "the demo is not painted: $(cat "$out/main_window.txt")"
echo "run_check: the program built as scripts/run.sh builds it started, painted the demo" \
  "($inked inked pixels) and ended cleanly; its grab is $out/main_window.png"
