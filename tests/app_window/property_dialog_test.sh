#!/usr/bin/env bash
# property_dialog_test.sh SOURCE_ROOT BUILD_DIR OUTPUT_DIR CIRCUIT: a new user starts the
# program through scripts/run.sh on CIRCUIT (a relay "K1" and a pressure relief valve among
# others), double-clicks the relay and relabels it "K7", double-clicks the valve and types 400
# bar (refused with the field's bounds, the dialog again) then 6; File > Save, File > Close, the
# recent list reopens it, and the two dialogs opened once more show what was saved; the
# configurable valve's attribute dialog shows its symbol's picture. The program
# ends with status 0, its sanitizers silent; the sheet's grabs stay in OUTPUT_DIR.
set -euo pipefail
source_root="$1"
build="$2"
out="$3"
circuit="$4"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "property dialog: $*" >&2; exit 1; }
mkdir -p "$scratch/home" "$scratch/base" "$scratch/config" "$scratch/runtime" "$scratch/docs" "$out"
chmod 700 "$scratch/runtime"
cp "$circuit" "$scratch/docs/props.ct"
rm -f "$out"/property_dialog_*.png
# Commands: 122 Save, 140 Close, 9000 the first recent file.
cat > "$scratch/steps" <<STEPS
watch_boxes $scratch/boxes.txt
double_click Relaismagnet
answer_dialog $scratch/relay.txt 2394=K7 ok
grab_sheet $out/property_dialog_relabelled.png
double_click DBV
answer_dialog $scratch/valve_refused.txt 2394=400 ok
answer_box OK
answer_dialog $scratch/valve.txt 2394=6 ok
grab_sheet $out/property_dialog_set.png
menu_command 122
menu_command 140
menu_command 9000
double_click Relaismagnet
answer_dialog $scratch/relay_reopened.txt cancel
double_click WV_3_DXF
answer_dialog $scratch/attributes.txt cancel png=$out/property_dialog_attributes.png
double_click DBV
answer_dialog $scratch/valve_reopened.txt cancel
grab_sheet $out/property_dialog_reopened.png
sheet_state $scratch/sheets.txt
close
STEPS

status=0
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$scratch/home" KESTRANE_HOME="$scratch/base" \
  XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/home/data" \
  XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen \
  KESTRANE_BUILD_DIR="$build" KESTRANE_TEST_HOOK="$scratch/steps" \
  timeout 90 "$source_root/scripts/run.sh" "$scratch/docs/props.ct" \
  >"$scratch/stdout" 2>"$scratch/stderr" || status=$?
cat "$scratch/stderr" >&2
[ "$status" -eq 0 ] || fail "exit status $status (124: not closed within 90 s)"
if grep -E "AddressSanitizer|LeakSanitizer|runtime error" "$scratch/stderr" >/dev/null; then
  fail "sanitizer report"
fi
show() { tr '\n' ' ' < "$1"; }
# The relay's dialog opened on its label; the valve's on its pressure, then on what was typed.
grep -qx "2394=K1" "$scratch/relay.txt" || fail "relay dialog: $(show "$scratch/relay.txt")"
grep -qx "2394=5" "$scratch/valve_refused.txt" || fail "valve dialog: $(show "$scratch/valve_refused.txt")"
grep -qx "2394=400" "$scratch/valve.txt" || fail "valve dialog again: $(show "$scratch/valve.txt")"
# The one box is the refusal, naming the bounds.
[ "$(grep -c '^box=' "$scratch/boxes.txt")" -eq 1 ] || fail "boxes: $(show "$scratch/boxes.txt")"
grep -q "350" "$scratch/boxes.txt" || fail "the refusal names no bounds: $(show "$scratch/boxes.txt")"
# Reopened from the file: the saved label and pressure, unmodified.
grep -qx "2394=K7" "$scratch/relay_reopened.txt" ||
  fail "relay read back: $(show "$scratch/relay_reopened.txt")"
grep -qx "2394=6" "$scratch/valve_reopened.txt" ||
  fail "valve read back: $(show "$scratch/valve_reopened.txt")"
grep -q "^sheet=.* modified=0 .*name=.*props.ct" "$scratch/sheets.txt" ||
  fail "sheets: $(show "$scratch/sheets.txt")"
# The configurable valve's attribute dialog shows the picture of its symbol's library file.
grep -q "^picture_ink=[1-9]" "$scratch/attributes.txt" ||
  fail "attribute dialog's picture: $(show "$scratch/attributes.txt")"
for png in relabelled set reopened attributes; do
  [ -s "$out/property_dialog_$png.png" ] || fail "no grab $png"
done
echo "property dialog: ok"
