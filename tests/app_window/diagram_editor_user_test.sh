#!/usr/bin/env bash
# diagram_editor_user_test.sh SOURCE_ROOT BUILD_DIR OUTPUT_DIR: a new user starts the program
# through scripts/run.sh on the diagram demo, double-clicks its drawing and edits the function
# diagram in the editor with the mouse and keys: three step points, a signal element, a line
# from it to the row, the row's name typed in. OK brings the drawing back changed, Undo and Redo swap it,
# Save keeps it: after a restart the editor shows the same diagram. The editor's window size is
# kept in the settings file. The grabs stay in OUTPUT_DIR.
set -euo pipefail
source_root="$1"
build="$2"
out="$3"
scratch="$(mktemp -d)"
trap '[ -n "${KEEP_SCRATCH:-}" ] || rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/base" "$scratch/config" "$scratch/runtime" "$scratch/docs" \
  "$out"
chmod 700 "$scratch/runtime"
rm -f "$out"/diagram_editor_*.png
circuit="$scratch/docs/diagram.ct"
cp "$build/ct/diagram.ct" "$circuit"

fail() { echo "app_window diagram editor: $*" >&2; exit 1; }

# Canvas pixels of a new diagram's parts once zoomed out two steps (1/2): step points on the
# first signal row, an element, the row below it, and the row's first description cell, whose
# text dialog (137) takes the row's name.
cat > "$scratch/first" <<STEPS
watch_boxes $scratch/boxes.txt
editor_double_click $scratch/opened.txt
editor_play grab $out/diagram_editor_opened.png $scratch/opened_grab.txt
editor_play button 5028
editor_play button 5028
editor_play grab $out/diagram_editor_zoomed.png $scratch/zoomed_grab.txt
editor_play button 5009
editor_play click 389 79
editor_play click 399 50
editor_play click 419 50
editor_play button 5011
editor_play click 449 65
editor_play button 5005
editor_play click 449 65
editor_play click 479 79
editor_play key Escape
editor_play button 5004
editor_play double_click 37 64
editor_play type 1030 Hub 1A
editor_play button 1
editor_play key Escape
editor_play grab $out/diagram_editor_edited.png $scratch/edited_grab.txt
editor_play button 1
editor_drawing $scratch/edited.txt
menu_command 130
editor_drawing $scratch/undone.txt
menu_command 131
editor_drawing $scratch/redone.txt
menu_command 122
sheet_state $scratch/saved.txt
close
STEPS
cat > "$scratch/second" <<STEPS
editor_double_click $scratch/reopened.txt
editor_play button 5028
editor_play button 5028
editor_play grab $out/diagram_editor_reopened.png $scratch/reopened_grab.txt
editor_play button 2
close
STEPS

# Runs the program on the circuit with a steps file: exit 0 within 90 s, sanitizers silent.
run_steps() {
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$scratch/home" KESTRANE_HOME="$scratch/base" \
    XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/home/data" \
    XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen \
    KESTRANE_BUILD_DIR="$build" KESTRANE_TEST_HOOK="$scratch/$1" \
    timeout 90 "$source_root/scripts/run.sh" "$circuit" >/dev/null 2>"$scratch/stderr" ||
    status=$?
  cat "$scratch/stderr" >&2
  [ "$status" -eq 0 ] || fail "$1 start: exit status $status (124: not closed within 90 s)"
  if grep -E "AddressSanitizer|LeakSanitizer|runtime error" "$scratch/stderr" >/dev/null; then
    fail "$1 start: sanitizer report"
  fi
  ! grep -q "editor_play.*nothing to do" "$scratch/stderr" || fail "$1 start: a step found nothing"
}
value() { sed -n "s/^$2=//p" "$scratch/$1"; }

run_steps first
[ -f "$scratch/opened.txt" ] || fail "no report of the double-click"
[ "$(value opened.txt shown)" = 1 ] || fail "no editor: $(cat "$scratch/opened.txt")"
[ "$(value opened.txt size)" = 650x520 ] || fail "editor size: $(cat "$scratch/opened.txt")"
[ -n "$(value opened.txt title)" ] || fail "editor title: $(cat "$scratch/opened.txt")"
# A new diagram shows its headings, and zoomed out the grey grid right of them.
[ "$(value opened_grab.txt black)" -gt 200 ] || fail "headings: $(cat "$scratch/opened_grab.txt")"
[ "$(value zoomed_grab.txt grey)" -gt 200 ] || fail "grid: $(cat "$scratch/zoomed_grab.txt")"
[ "$(value edited.txt drawings)" = 1 ] || fail "drawings after OK: $(cat "$scratch/edited.txt")"
before="$(value opened.txt picture_before)"
edited="$(value edited.txt picture)"
[ "$edited" != "$before" ] || fail "the drawing looks as before the edit"
[ "$(value undone.txt picture)" = "$before" ] || fail "Undo does not bring the old drawing back"
[ "$(value redone.txt picture)" = "$edited" ] || fail "Redo does not bring the edit back"
grep -qx "sheet=[0-9]* modified=0 objects=1 name=$circuit" "$scratch/saved.txt" ||
  fail "saved: $(cat "$scratch/saved.txt")"
[ ! -s "$scratch/boxes.txt" ] || fail "message boxes: $(cat "$scratch/boxes.txt")"
[ ! -e "$scratch/base/tmp/dsd\$\$\$.tmp" ] || fail "the exchange file is left in tmp"
# The editor keeps its window size under the program's section.
ini="$scratch/config/kestrane/halvard.ini"
[ -f "$ini" ] || fail "no settings file $ini"
awk '/^\[/ { section = $0 } section == "[KESTROLM]" && /^DSD_WIN_POS=/ { print }' "$ini" |
  grep -qx "DSD_WIN_POS=0 0 650 520" || fail "window size: $(cat "$ini")"

run_steps second
[ "$(value reopened.txt shown)" = 1 ] || fail "no editor after the restart"
[ "$(value reopened_grab.txt canvas)" = "$(value edited_grab.txt canvas)" ] ||
  fail "the saved diagram looks different after a restart (see $out/diagram_editor_*.png)"
for png in opened zoomed edited reopened; do
  [ -s "$out/diagram_editor_$png.png" ] || fail "no grab $png"
done
echo "app_window diagram editor: ok"
