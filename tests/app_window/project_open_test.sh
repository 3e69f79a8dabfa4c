#!/usr/bin/env bash
# project_open_test.sh SOURCE_ROOT BUILD_DIR OUTPUT_DIR: a user makes a project of the demo, its
# texts protected, and ends the program; the project file, read by a reader of its own, holds
# the description and the demo. Another user starts the program on the project file: the demo
# comes in its window with the project's settings; closed, the project comes back from the
# recent files; a damaged project given to File > Open is named and changes nothing. A third
# starts on nothing and opens the project with File > Open.
# Each start ends with status 0 and silent sanitizers; the grabs stay in OUTPUT_DIR.
set -euo pipefail
source_root="$1"
build="$2"
out="$3"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
docs="$scratch/docs"
mkdir -p "$docs" "$out"
cp "$build/ct/demo.ct" "$docs/demo.ct"
# Not a project: the bytes of a compressed stream where the section keywords belong.
printf '\037\213\010\000"other.ct"\n\377\376' > "$docs/broken.prj"

fail() { echo "project_open: $*" >&2; exit 1; }
value() { sed -n "s/^$1=//p" "$2"; }
# One start of the program as user $1 (a home of its own) on file $2 (none when empty) with the
# steps in $3.
start() {
  local user="$scratch/$1"
  mkdir -p "$user/home" "$user/base" "$user/config" "$user/runtime"
  chmod 700 "$user/runtime"
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u PRINTER HOME="$user/home" KESTRANE_HOME="$user/base" \
    XDG_CONFIG_HOME="$user/config" XDG_DATA_HOME="$user/home/data" \
    XDG_RUNTIME_DIR="$user/runtime" QT_QPA_PLATFORM=offscreen KESTRANE_BUILD_DIR="$build" \
    KESTRANE_TEST_HOOK="$3" timeout 90 "$source_root/scripts/run.sh" ${2:+"$2"} \
    >"$user/stdout" 2>"$user/stderr" || status=$?
  cat "$user/stderr" >&2
  [ "$status" -eq 0 ] || fail "$1: exit status $status (124: not closed within 90 s)"
  if grep -E "AddressSanitizer|LeakSanitizer|runtime error" "$user/stderr" >/dev/null; then
    fail "$1: sanitizer report"
  fi
  ! grep -q "test hook step unknown\|no menu item\|needs <" "$user/stderr" || fail "$1: a step did not run"
}
# The menu report's entry of command $1 ("enabled=.. checked=.. text"), empty when none.
entry() { sed -n "s/^item=[0-9]* $((32768 + $1)) //p" "$2" | head -1; }

# The first user: Project > New described, Options > Protect texts, the workspace saved.
cat > "$scratch/make_steps" <<STEPS
file_name $docs/plant
describe Pump station, line 2
menu_command 2008
menu_command 2154
menu_command 2184
close
STEPS
start maker "$docs/demo.ct" "$scratch/make_steps"
[ -s "$docs/plant.prj" ] || fail "no project file: $(ls "$docs")"
/usr/bin/python3 "$source_root/tests/app_window/project_file_reader.py" "$docs/plant.prj" \
  >"$scratch/read.txt" || fail "the reader refused the project: $(cat "$docs/plant.prj")"
[ "$(sed -n 1p "$scratch/read.txt")" = "description=Pump station, line 2" ] ||
  fail "description: $(cat "$scratch/read.txt")"
[ "$(grep -c '^circuit=' "$scratch/read.txt")" -eq 1 ] || fail "members: $(cat "$scratch/read.txt")"
[ "$(value circuit "$scratch/read.txt")" = "$docs/demo.ct" ] || fail "member: $(cat "$scratch/read.txt")"

# The second user: the program started on the project file.
cat > "$scratch/open_steps" <<STEPS
report $scratch/opened.txt
sheet_state $scratch/opened_sheets.txt
menus $scratch/opened_menus.txt
grab $out/project_opened_from_command_line.png
menu_command 2007
report $scratch/closed.txt
menus $scratch/closed_menus.txt
menu_command 9000
report $scratch/recent.txt
sheet_state $scratch/recent_sheets.txt
menus $scratch/recent_menus.txt
watch_boxes $scratch/open_boxes.txt
file_name $docs/broken.prj
answer_box OK
menu_command 121
report $scratch/after_damaged.txt
menus $scratch/after_damaged_menus.txt
close
STEPS
start opener "$docs/plant.prj" "$scratch/open_steps"
grep -qx "sheet_windows=1" "$scratch/opened.txt" || fail "command line: $(cat "$scratch/opened.txt")"
grep -q "name=.*/demo.ct$" "$scratch/opened_sheets.txt" || fail "command line: $(cat "$scratch/opened_sheets.txt")"
entry 2154 "$scratch/opened_menus.txt" | grep -q "checked=1" ||
  fail "the project's text protection: $(entry 2154 "$scratch/opened_menus.txt")"
[ -n "$(entry 9510 "$scratch/opened_menus.txt")" ] || fail "no member entry in the project menu"
grep -qx "sheet_windows=0" "$scratch/closed.txt" || fail "project close: $(cat "$scratch/closed.txt")"
# The project is the first recent file: it enters the list once it has opened, after the demo
# its workspace opened (a project that cannot be opened never enters it).
entry 9000 "$scratch/closed_menus.txt" | grep -q "/plant.prj$" ||
  fail "recent files: $(grep "^item=2 4176" "$scratch/closed_menus.txt")"
grep -qx "sheet_windows=1" "$scratch/recent.txt" || fail "recent file: $(cat "$scratch/recent.txt")"
[ -n "$(entry 9510 "$scratch/recent_menus.txt")" ] || fail "the recent file opened no project"
grep -q "name=.*/demo.ct$" "$scratch/recent_sheets.txt" || fail "recent: $(cat "$scratch/recent_sheets.txt")"
grep -q "^box=.*broken.prj" "$scratch/open_boxes.txt" || fail "damaged: $(cat "$scratch/open_boxes.txt")"
grep -qx "sheet_windows=1" "$scratch/after_damaged.txt" || fail "damaged: $(cat "$scratch/after_damaged.txt")"
[ -n "$(entry 9510 "$scratch/after_damaged_menus.txt")" ] || fail "the damaged file closed the project"

# The third user: the program started on nothing, then File > Open of the project.
cat > "$scratch/file_open_steps" <<STEPS
file_name $docs/plant.prj
menu_command 121
report $scratch/file_open.txt
sheet_state $scratch/file_open_sheets.txt
menus $scratch/file_open_menus.txt
grab $out/project_opened_from_file_open.png
close
STEPS
start file_opener "" "$scratch/file_open_steps"
grep -qx "sheet_windows=1" "$scratch/file_open.txt" || fail "File > Open: $(cat "$scratch/file_open.txt")"
grep -q "name=.*/demo.ct$" "$scratch/file_open_sheets.txt" ||
  fail "File > Open: $(cat "$scratch/file_open_sheets.txt")"
[ -n "$(entry 9510 "$scratch/file_open_menus.txt")" ] || fail "File > Open opened no project"
echo "project_open: ok"
