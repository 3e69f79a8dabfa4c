#!/usr/bin/env bash
# library_drag_test.sh SOURCE_ROOT BUILD_DIR OUTPUT_DIR: a user starts the program through
# scripts/run.sh, opens the symbol folder from the menu, drags its symbol onto the open circuit
# in the other window and saves: the circuit holds the symbol's objects as well, read back from
# the saved file. Before that they drag the symbol to a free cell of the folder's window: the
# independent library reader finds it there in the folder's pos.txt, every other entry where it
# was. The grabs stay in OUTPUT_DIR.
# The first start indexes the library the start folder ships (copied into the new base) and the
# symbol of the user's own; the second start reuses that index and writes none.
set -euo pipefail
source_root="$1"
build="$2"
out="$3"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/base/sym/pneu" "$scratch/config" "$scratch/runtime" \
  "$scratch/docs" "$out"
chmod 700 "$scratch/runtime"
rm -f "$out/library_drag.png" "$out/library_cell_drag.png"
# The symbol folder holds one symbol (a circuit of its own) and a sub-folder; its pos.txt
# places them and the folders the shipped library brings.
cp "$build/ct/demo.ct" "$scratch/base/sym/symbol.ct"
printf '%s\n' "TITLE=Bauteilbibliothek" "-1 -1 0 0 0.5" "1 1 elektrik" "2 1 pneumatik" \
  "3 1 sonstiges" "4 1 pneu" "1 2 symbol.ct" > "$scratch/base/sym/pos.txt"
cp "$scratch/base/sym/pos.txt" "$scratch/pos_before.txt"
circuit="$scratch/docs/demo.ct"
cp "$build/ct/demo.ct" "$circuit"
cat > "$scratch/steps" <<STEPS
sheet_state $scratch/before.txt
menu_command 2204
drag_to_free_cell $scratch/cell.txt
grab $out/library_cell_drag.png
drag_to_sheet $scratch/drag.txt
grab $out/library_drag.png
menu_command 122
sheet_state $scratch/after.txt
close
STEPS

fail() { echo "app_window library drag: $*" >&2; exit 1; }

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

run_steps "first start"
[ -f "$scratch/drag.txt" ] || fail "no drag report"
grep -qx "entry=symbol.ct" "$scratch/drag.txt" || fail "entry: $(cat "$scratch/drag.txt")"
grep -qx "dropped=1" "$scratch/drag.txt" || fail "nothing dropped: $(cat "$scratch/drag.txt")"
before="$(sed -n 's/^objects_before=//p' "$scratch/drag.txt")"
after="$(sed -n 's/^objects_after=//p' "$scratch/drag.txt")"
[ "$after" -gt "$before" ] || fail "objects $before -> $after"
[ -s "$out/library_drag.png" ] || fail "no grab written"
# The saved circuit, read back by the same program's sheet state, holds more than before.
objects_of() { sed -n "s|^sheet=[0-9]* modified=[01] objects=\([0-9]*\) name=$circuit\$|\1|p" "$1"; }
first="$(objects_of "$scratch/before.txt")"
saved="$(objects_of "$scratch/after.txt")"
[ -n "$first" ] && [ -n "$saved" ] || fail "sheet state: $(cat "$scratch/before.txt" "$scratch/after.txt")"
[ "$saved" -gt "$first" ] || fail "circuit objects $first -> $saved"
grep -qx "sheet=[0-9]* modified=0 objects=$saved name=$circuit" "$scratch/after.txt" ||
  fail "not saved: $(cat "$scratch/after.txt")"
# The symbol file the user dragged is as it was.
cmp -s "$build/ct/demo.ct" "$scratch/base/sym/symbol.ct" || fail "the symbol file changed"

# The symbol dragged to a free cell of its window: pos.txt, read by the independent reader.
[ -f "$scratch/cell.txt" ] || fail "no report of the drag to a free cell"
grep -qx "entry=symbol.ct" "$scratch/cell.txt" || fail "cell drag: $(cat "$scratch/cell.txt")"
python3 "$source_root/tests/sheets/library/independent_index.py" --after-drag "$scratch/cell.txt" \
  "$scratch/pos_before.txt" "$scratch/base/sym/pos.txt" ||
  fail "pos.txt after the drag: $(cat "$scratch/base/sym/pos.txt")"
[ -s "$out/library_cell_drag.png" ] || fail "no grab after the drag to a free cell"

# The library menu's index of the first start, shipped folders and the user's symbol in it.
index="$scratch/base/misc/file001.ind"
menu="$scratch/base/misc/menu001.ind"
[ -s "$index" ] && [ -s "$menu" ] || fail "no library index written"
grep -qx "$scratch/base/sym/symbol.ct" "$index" || fail "the user's symbol is not indexed"
grep -q "^$scratch/base/sym/pneumatik/wegeventile/" "$index" || fail "the shipped valves are not indexed"
grep -qx "Pneumatics" "$menu" || fail "no Pneumatics folder in the library menu"
stamp_of() { stat -c '%i %y' "$1"; }
index_stamp="$(stamp_of "$index")"
menu_stamp="$(stamp_of "$menu")"

# Started again on the saved circuit, the program reads both the circuit and the dropped symbol.
cat > "$scratch/steps" <<STEPS
sheet_state $scratch/reopened.txt
close
STEPS
run_steps "second start"
[ "$(objects_of "$scratch/reopened.txt")" = "$saved" ] ||
  fail "reopened: $(cat "$scratch/reopened.txt"), saved $saved"
# Nothing in the library changed: the index is reused, neither file written again.
[ "$(stamp_of "$index")" = "$index_stamp" ] || fail "the second start rewrote $index"
[ "$(stamp_of "$menu")" = "$menu_stamp" ] || fail "the second start rewrote $menu"
