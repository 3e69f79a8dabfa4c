#!/usr/bin/env bash
# new_user_dialogs_test.sh SOURCE_ROOT BUILD_DIR OUTPUT_DIR: a new user's way through the small
# dialogs in the program that scripts/run.sh starts on its demo, driven by the test hook: layer
# 1 hidden and shown again, DXF export (audited by ezdxf under Debian's python3) and import, a
# new project described, the window list's Activate, print fitted to one PDF page, the info
# note unchecked, the about box's link followed by a recording opener first on PATH; the
# imported drawing closed unsaved, then the program with No to saving the demo. Exit status 0,
# the sanitizers silent; the dialogs' pictures stay in OUTPUT_DIR.
set -euo pipefail
source_root="$1"
build="$2"
out="$3"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/base" "$scratch/config" "$scratch/runtime" "$scratch/docs" \
  "$scratch/bin" "$out"
chmod 700 "$scratch/runtime"
# The desktop's opener, as the about box's link finds it: it writes what it was given.
cat > "$scratch/bin/xdg-open" <<OPENER
#!/bin/sh
printf '%s\n' "\$@" >> "$scratch/visited.txt"
OPENER
chmod +x "$scratch/bin/xdg-open"
docs="$scratch/docs"
# The demo of the build, copied: the user's changes and answers stay in the scratch folder.
cp "$build/ct/demo.ct" "$docs/demo.ct"
cat > "$scratch/steps" <<STEPS
layers $scratch/hidden.txt $out/new_user_layers.png 1 hide
layers $scratch/shown.txt $out/new_user_layers_again.png 1 show
file_name $docs/demo.dxf
menu_command 2302
file_name $docs/demo.dxf
answer_box OK
menu_command 2303
report $scratch/imported.txt
file_name $docs/plant
describe Pump station, line 2
menu_command 2008
window_list $scratch/window_list.txt $out/new_user_window_list.png 2
print $scratch/print.txt $docs/demo.pdf fit
info $scratch/info.txt $out/new_user_info.png uncheck
about_link $scratch/about.txt $out/new_user_about.png 1
grab $out/new_user_dialogs.png
window_list $scratch/window_list_back.txt $out/new_user_window_list_back.png 2
answer_box No
menu_command 140
report $scratch/closed.txt
answer_box No
close
STEPS

fail() { echo "new_user_dialogs: $*" >&2; exit 1; }
value() { sed -n "s/^$1=//p" "$2"; }

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u PRINTER HOME="$scratch/home" KESTRANE_HOME="$scratch/base" \
  XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/home/data" \
  XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen CUPS_SERVER=/nonexistent \
  PATH="$scratch/bin:$PATH" KESTRANE_BUILD_DIR="$build" KESTRANE_TEST_HOOK="$scratch/steps" \
  timeout 90 "$source_root/scripts/run.sh" "$docs/demo.ct" >"$scratch/stdout" 2>"$scratch/stderr" || status=$?
cat "$scratch/stderr" >&2
[ "$status" -eq 0 ] || fail "exit status $status (124: not closed within 90 s)"
if grep -E "AddressSanitizer|LeakSanitizer|runtime error" "$scratch/stderr" >/dev/null; then
  fail "sanitizer report"
fi
! grep -q "test hook step unknown\|no menu item\|needs <" "$scratch/stderr" || fail "a step did not run"

# Layer 1 hidden: the sheet keeps it so and its view paints less; shown again, as before.
for report in hidden shown; do
  grep -qx "dialog=1" "$scratch/$report.txt" || fail "layers $report: $(cat "$scratch/$report.txt")"
done
grep -qx "shown=0" "$scratch/hidden.txt" || fail "layer not hidden: $(cat "$scratch/hidden.txt")"
grep -qx "shown=1" "$scratch/shown.txt" || fail "layer not shown: $(cat "$scratch/shown.txt")"
[ "$(value sheet_inked "$scratch/hidden.txt")" -lt "$(value sheet_inked "$scratch/shown.txt")" ] ||
  fail "the hidden layer's objects stayed: $(cat "$scratch/hidden.txt" "$scratch/shown.txt")"

# DXF out, audited; in again as a second window.
[ -s "$docs/demo.dxf" ] || fail "no DXF written"
/usr/bin/python3 "$source_root/tests/dorvex/ezdxf_audit.py" "$docs/demo.dxf" >"$scratch/audit" 2>&1 ||
  fail "ezdxf audit: $(cat "$scratch/audit")"
grep -qx "sheet_windows=2" "$scratch/imported.txt" || fail "import: $(cat "$scratch/imported.txt")"

# The project: the open demo its member, the description typed.
[ -s "$docs/plant.prj" ] || fail "no project file: $(ls "$docs")"
grep -q "Pump station, line 2" "$docs/plant.prj" || fail "project not described: $(cat "$docs/plant.prj")"
grep -q "demo.ct" "$docs/plant.prj" || fail "project without the demo: $(cat "$docs/plant.prj")"

# The window list: two lines, the second activated.
list="$scratch/window_list.txt"
grep -qx "dialog=1" "$list" || fail "window list: $(cat "$list")"
[ "$(grep -c '^line=' "$list")" -eq 2 ] || fail "window list lines: $(cat "$list")"
[ "$(grep '^line=' "$list" | sed -n 2p | cut -d= -f2-)" = "$(value active "$list")" ] ||
  fail "Activate: $(cat "$list")"

# Printed fitted to the paper: one page.
grep -qx "dialog=1" "$scratch/print.txt" || fail "print: $(cat "$scratch/print.txt")"
pages="$(pdfinfo "$docs/demo.pdf" 2>&1 | sed -n 's/^Pages: *//p')"
[ "$pages" = "1" ] || fail "print: $pages pages: $(pdfinfo "$docs/demo.pdf" 2>&1)"

# The info note unchecked: INFO 0.
grep -qx "dialog=1" "$scratch/info.txt" || fail "info: $(cat "$scratch/info.txt")"
grep -qx "INFO=0" "$scratch/info.txt" || fail "info: $(cat "$scratch/info.txt")"

# The about box's first link reached the opener as one web address.
grep -qx "dialog=1" "$scratch/about.txt" || fail "about: $(cat "$scratch/about.txt")"
link="$(value link "$scratch/about.txt")"
[ -n "$link" ] || fail "about: no link text"
timeout 10 sh -c "until [ -s '$scratch/visited.txt' ]; do sleep 0.05; done" ||
  fail "the opener was not run"
[ "$(cat "$scratch/visited.txt")" = "http://$link" ] || fail "opener got: $(cat "$scratch/visited.txt")"
# The imported drawing's window closed unsaved: the demo's alone is left.
[ "$(grep '^line=' "$scratch/window_list_back.txt" | sed -n 2p | cut -d= -f2-)" = \
  "$(value active "$scratch/window_list_back.txt")" ] || fail "back: $(cat "$scratch/window_list_back.txt")"
grep -qx "sheet_windows=1" "$scratch/closed.txt" || fail "close: $(cat "$scratch/closed.txt")"
echo "new_user_dialogs: ok"
