#!/usr/bin/env bash
# kill_restart_test.sh SOURCE_ROOT BUILD_DIR OUTPUT_DIR: a user moves a component of a circuit
# and runs it; the program is killed. Started again the same way, it asks once whether to make
# to open the circuit's backup, and Yes shows the moved circuit under the circuit's own name in
# place of the file's unchanged window, marked modified; the close that answers No to saving
# ends with status 0 and takes the backup along.
# The window's grab stays in OUTPUT_DIR for a look.
set -euo pipefail
source_root="$1"
build="$2"
out="$3"
scratch="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -p "$scratch/home" "$scratch/base" "$scratch/config" "$scratch/runtime" "$scratch/docs" "$out"
chmod 700 "$scratch/runtime"
circuit="$scratch/docs/plant.ct"
cp "$build/ct/demo.ct" "$circuit"
rm -f "$out/recovered_backup.png" "$out/restart.txt" "$out/restart_sheets.txt"

fail() { echo "app_window kill: $*" >&2; exit 1; }
sanitizer_silent() {
  if grep -E "AddressSanitizer|LeakSanitizer|runtime error" "$1" >/dev/null; then
    fail "$2: sanitizer report: $(cat "$1")"
  fi
}
# Both starts are the same command a user gives: the program on the circuit.
program=(env -u DISPLAY -u WAYLAND_DISPLAY HOME="$scratch/home" KESTRANE_HOME="$scratch/base"
  XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/home/data"
  XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen KESTRANE_BUILD_DIR="$build")

# The first start: a component dragged, Run (the moved component overlaps another: OK, and Yes
# to running anyway), then the hook says when Run's backup lies in tmp.
cat > "$scratch/first_steps" <<STEPS
watch_boxes $scratch/first_boxes.txt
drag $scratch/drag.txt
answer_box OK
answer_box Yes
menu_command 2278
sheet_state $scratch/first_sheets.txt
backup_ready $scratch/ready.txt
STEPS
"${program[@]}" KESTRANE_TEST_HOOK="$scratch/first_steps" "$source_root/scripts/run.sh" "$circuit" \
  >/dev/null 2>"$scratch/first_stderr" &
pid=$!
for _ in $(seq 600); do
  [ -f "$scratch/ready.txt" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
[ -f "$scratch/ready.txt" ] || fail "no backup reported: $(cat "$scratch/first_stderr")"
grep -qx "modified=1" "$scratch/drag.txt" || fail "the drag changed nothing: $(cat "$scratch/drag.txt")"
grep -qx "sheet=1 modified=1 .* name=$circuit" "$scratch/first_sheets.txt" ||
  fail "before the kill: $(cat "$scratch/first_sheets.txt")"
# The backup and its info file are whole before the kill: the size the program wrote, the
# moved circuit (not the file as opened), one line naming the circuit and when.
backup="$(sed -n 's/^backup=//p' "$scratch/ready.txt")"
info="$(sed -n 's/^info=//p' "$scratch/ready.txt")"
[ "$backup" = "$scratch/base/tmp/bak001.sav" ] || fail "backup: $(cat "$scratch/ready.txt")"
[ "$info" = "$scratch/base/tmp/inf001.sav" ] || fail "info file: $(cat "$scratch/ready.txt")"
grep -qx "backup_size=$(stat -c %s "$backup")" "$scratch/ready.txt" ||
  fail "backup size $(stat -c %s "$backup"): $(cat "$scratch/ready.txt")"
! cmp -s "$backup" "$circuit" || fail "the backup holds the circuit as opened, not as moved"
[ "$(wc -l < "$info")" -eq 1 ] || fail "info file: $(cat "$info")"
info_line="$(cat "$info")"
[[ "$info_line" =~ ^"$circuit "[0-9]+\.[0-9]+\.[0-9]+\ [0-9]+:[0-9]+ ]] || fail "info line: $info_line"
kill -9 "$pid"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 137 ] || fail "the first start ended by itself: status $status"
# Run's backup came before the first start's own offer: it is not offered back to the run
# that wrote it.
! grep -q "A backup remains" "$scratch/first_boxes.txt" ||
  fail "the first start offered its own backup: $(cat "$scratch/first_boxes.txt")"
sanitizer_silent "$scratch/first_stderr" "first start"
# The kill left the user's file as it was and the backup as it was written.
cmp -s "$build/ct/demo.ct" "$circuit" || fail "the circuit file changed without a save"
grep -qx "backup_size=$(stat -c %s "$backup")" "$scratch/ready.txt" || fail "the backup changed"

# The second start: the question comes once; Yes brings the moved circuit back.
cat > "$scratch/second_steps" <<STEPS
watch_boxes $scratch/second_boxes.txt
answer_question Yes
report $out/restart.txt
sheet_state $out/restart_sheets.txt
grab $out/recovered_backup.png
answer_box No
close
STEPS
status=0
timeout 60 "${program[@]}" KESTRANE_TEST_HOOK="$scratch/second_steps" \
  "$source_root/scripts/run.sh" "$circuit" >/dev/null 2>"$scratch/second_stderr" || status=$?
cat "$scratch/second_stderr" >&2
[ "$status" -eq 0 ] || fail "second start: exit status $status (124: not closed within 60 s)"
sanitizer_silent "$scratch/second_stderr" "second start"
boxes="$scratch/second_boxes.txt"
question="box=A backup remains of a circuit that was not closed when the program last ended: $info_line Open the backup under the circuit's name?"
[ "$(grep -c "A backup remains" "$boxes")" -eq 1 ] || fail "questions: $(cat "$boxes")"
grep -qxF "$question" "$boxes" || fail "the question: $(cat "$boxes")"
grep -qx "sheet_windows=1" "$out/restart.txt" || fail "windows: $(cat "$out/restart.txt")"
sheets="$out/restart_sheets.txt"
[ "$(wc -l < "$sheets")" -eq 1 ] || fail "sheets: $(cat "$sheets")"
recovered="$(grep -x "sheet=[0-9]* modified=1 objects=[0-9]* name=$circuit" "$sheets")" ||
  fail "the recovered sheet under the circuit's name, marked modified: $(cat "$sheets")"
killed="$(grep "name=$circuit\$" "$scratch/first_sheets.txt")"
[ "$(sed 's/.* objects=\([0-9]*\) .*/\1/' <<<"$recovered")" = \
  "$(sed 's/.* objects=\([0-9]*\) .*/\1/' <<<"$killed")" ] ||
  fail "the recovered sheet is not what was killed: $recovered / $killed"
[ -s "$out/recovered_backup.png" ] || fail "no grab written"
# Every box of the second start: the question and the close's question about saving.
[ "$(grep -vc -e "A backup remains" -e "Do you want to save the changes" "$boxes")" \
  -eq 0 ] || fail "other boxes: $(cat "$boxes")"
grep -q "Do you want to save the changes" "$boxes" || fail "the close asked nothing: $(cat "$boxes")"
# The clean end deletes the backups; the user's file is still as it was.
[ -z "$(find "$scratch/base/tmp" -name 'bak*' -o -name 'inf*')" ] ||
  fail "backups left: $(ls "$scratch/base/tmp")"
cmp -s "$build/ct/demo.ct" "$circuit" || fail "the circuit file changed at the close"
# The killed copy's socket did not keep the second start from running, and the second start's
# clean end leaves none behind.
[ -z "$(find "$scratch/runtime" -type s)" ] || fail "socket left behind: $(ls -A "$scratch/runtime")"
echo "app_window kill: ok"
