#!/usr/bin/env bash
# component_picture_test.sh SOURCE_ROOT BUILD_DIR OUTPUT_DIR: a user starts the program through
# scripts/run.sh on the demo circuit with a new base folder, clicks the cylinder and asks for
# its picture (command 2130, which no menu offers): a picture window titled by the cylinder
# opens from the start folder's pictures, no message comes, the program ends with status 0 and
# its sanitizers silent. The window's picture stays in OUTPUT_DIR.
set -euo pipefail
source_root="$1"
build="$2"
out="$3"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "component_picture: $*" >&2; exit 1; }
mkdir -p "$scratch/home" "$scratch/base" "$scratch/config" "$scratch/runtime" "$scratch/docs" "$out"
chmod 700 "$scratch/runtime"
rm -f "$out/component_picture.png"
circuit="$scratch/docs/demo.ct"
cp "$build/ct/demo.ct" "$circuit"
cat > "$scratch/steps" <<STEPS
watch_boxes $scratch/boxes.txt
click $scratch/click.txt Cylinder 50 50
menu_command 2130
sheet_state $scratch/windows.txt
grab $out/component_picture.png
close
STEPS
status=0
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$scratch/home" KESTRANE_HOME="$scratch/base" \
  XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/home/data" \
  XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen \
  KESTRANE_BUILD_DIR="$build" KESTRANE_TEST_HOOK="$scratch/steps" \
  timeout 90 "$source_root/scripts/run.sh" "$circuit" >/dev/null 2>"$scratch/stderr" || status=$?
cat "$scratch/stderr" >&2
[ "$status" -eq 0 ] || fail "exit status $status (124: not closed within 90 s)"
if grep -E "AddressSanitizer|LeakSanitizer|runtime error" "$scratch/stderr" >/dev/null; then
  fail "sanitizer report"
fi
! grep -q "test hook step unknown\|no menu item" "$scratch/stderr" || fail "a step did not run"
[ ! -d "$scratch/base/bmp16" ] || fail "the base folder got pictures of its own"
grep -q "^pixel=" "$scratch/click.txt" || fail "no click: $(cat "$scratch/click.txt")"
grep -qx "sheet=[0-9]* modified=0 objects=[0-9]* name=Double-acting cylinder" "$scratch/windows.txt" ||
  fail "no picture window: $(cat "$scratch/windows.txt")"
[ ! -s "$scratch/boxes.txt" ] || fail "boxes: $(cat "$scratch/boxes.txt")"
[ -s "$out/component_picture.png" ] || fail "no picture written"
echo "component_picture: ok"
