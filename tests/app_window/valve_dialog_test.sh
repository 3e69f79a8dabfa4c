#!/usr/bin/env bash
# valve_dialog_test.sh SOURCE_ROOT BUILD_DIR OUTPUT_DIR VALVE_SYMBOL: a user starts the program
# through scripts/run.sh on a circuit, places the configurable valve VALVE_SYMBOL (laid into
# the symbol folder) from the library menu, answers its dialog with two cells, a hand lever
# and a spring, and saves; started again, the program shows the saved circuit as it was. Both
# runs end with status 0, their sanitizers silent. The dialog's picture stays in OUTPUT_DIR.
set -euo pipefail
source_root="$1"
build="$2"
out="$3"
symbol="$4"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "valve_dialog: $*" >&2; exit 1; }
mkdir -p "$scratch/home" "$scratch/base/sym" "$scratch/config" "$scratch/runtime" \
  "$scratch/docs" "$out"
chmod 700 "$scratch/runtime"
rm -f "$out/valve_dialog.png"
cp "$symbol" "$scratch/base/sym/combi_valve.ct"
circuit="$scratch/docs/valves.ct"
cp "$build/ct/demo.ct" "$circuit"

# Runs scripts/run.sh on the circuit with the steps file: exit 0 within 90 s, sanitizers silent.
run_steps() {
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$scratch/home" KESTRANE_HOME="$scratch/base" \
    XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/home/data" \
    XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen \
    KESTRANE_BUILD_DIR="$build" KESTRANE_TEST_HOOK="$scratch/steps" \
    timeout 90 "$source_root/scripts/run.sh" "$circuit" >/dev/null 2>"$scratch/stderr" || status=$?
  cat "$scratch/stderr" >&2
  [ "$status" -eq 0 ] || fail "$1: exit status $status (124: not closed within 90 s)"
  if grep -E "AddressSanitizer|LeakSanitizer|runtime error" "$scratch/stderr" >/dev/null; then
    fail "$1: sanitizer report"
  fi
}

cat > "$scratch/steps" <<STEPS
watch_boxes $scratch/boxes.txt
valve_dialog $scratch/valve.txt $out/valve_dialog.png combi_valve.ct C3P C3B AL_MA1 spring_right rest=1 ok
menu_command 2031
menu_command 122
sheet_state $scratch/saved.txt
grab_sheet $scratch/saved.png
close
STEPS
run_steps "first start"
[ -f "$scratch/valve.txt" ] || fail "no valve report"
for line in menu=1 dialog=1 cells=7 "positions=(1 C3P) (2 C3B)" body_count=2; do
  grep -qxF "$line" "$scratch/valve.txt" || fail "not $line: $(cat "$scratch/valve.txt")"
done
# Every cell of the three-way body shows its drawing in the dialog.
grep -qx "pictured=6" "$scratch/valve.txt" || fail "pictures: $(cat "$scratch/valve.txt")"
[ -s "$out/valve_dialog.png" ] || fail "no dialog picture written"
grep -q " modified=0 .* name=$circuit\$" "$scratch/saved.txt" ||
  fail "not saved: $(cat "$scratch/saved.txt")"
[ ! -s "$scratch/boxes.txt" ] || fail "boxes: $(cat "$scratch/boxes.txt")"

# Started again on the saved circuit: the same objects, and the window shows what it showed.
cat > "$scratch/steps" <<STEPS
sheet_state $scratch/reopened.txt
compare_sheet $scratch/compare.txt $scratch/saved.png
close
STEPS
run_steps "second start"
objects_of() { sed -n "s|^sheet=[0-9]* modified=[01] objects=\([0-9]*\) name=$circuit\$|\1|p" "$1"; }
saved="$(objects_of "$scratch/saved.txt")"
[ -n "$saved" ] && [ "$(objects_of "$scratch/reopened.txt")" = "$saved" ] ||
  fail "reopened: $(cat "$scratch/reopened.txt"), saved: $(cat "$scratch/saved.txt")"
pixels="$(sed -n 's/^pixels=//p' "$scratch/compare.txt")"
changed="$(sed -n 's/^changed=//p' "$scratch/compare.txt")"
[ -n "$pixels" ] && [ -n "$changed" ] || fail "no comparison: $(cat "$scratch/compare.txt")"
[ "$changed" -le $((pixels / 200)) ] || fail "the reopened circuit differs in $changed of $pixels pixels"
echo "valve_dialog: ok"
