#!/usr/bin/env bash
# window_test.sh SOURCE_ROOT BUILD_DIR OUTPUT_DIR: starts the program on its demo circuit and
# checks what its test hook reports. The limit covers the run script's checks and the
# sanitized build's start; how fast it starts is measured by the start-up benchmark. The grab stays in OUTPUT_DIR for a look.
set -euo pipefail
source_root="$1"
build="$2"
out="$3"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/base" "$scratch/config" "$scratch/runtime" "$scratch/docs" "$out"
# A second start in docs/ hands this relative name with a blank to the running copy.
cp "$build/ct/demo.ct" "$scratch/docs/demo copy.ct"
chmod 700 "$scratch/runtime"
rm -f "$out/main_window.png" "$out/main_window.txt" "$out/sheet_window.png" "$out/file_dialog.png"
cat > "$scratch/steps" <<STEPS
grab $out/main_window.png
grab_sheet $out/sheet_window.png
report $out/main_window.txt
file_dialog $scratch/file_dialog.txt $out/file_dialog.png $scratch/docs/demo copy.ct
start_copy $scratch/docs demo copy.ct
report $scratch/after_copy.txt
close
STEPS

fail() { echo "app_window: $*" >&2; exit 1; }

status=0
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$scratch/home" KESTRANE_HOME="$scratch/base" \
  XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/home/data" \
  XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen \
  KESTRANE_BUILD_DIR="$build" KESTRANE_TEST_HOOK="$scratch/steps" \
  timeout 60 "$source_root/scripts/run.sh" >"$scratch/stdout" 2>"$scratch/stderr" || status=$?
cat "$scratch/stderr" >&2
[ "$status" -eq 0 ] || fail "exit status $status (124: not closed within 60 s)"
if grep -E "AddressSanitizer|LeakSanitizer|runtime error" "$scratch/stderr" >/dev/null; then
  fail "sanitizer report"
fi
[ -s "$out/main_window.png" ] || fail "no grab written"
[ -f "$out/main_window.txt" ] || fail "no report written"
grep -qx "caption=Kestrolm" "$out/main_window.txt" || fail "caption: $(cat "$out/main_window.txt")"
grep -qx "size=1024x700" "$out/main_window.txt" || fail "size: $(cat "$out/main_window.txt")"
grep -qx "sheet_windows=1" "$out/main_window.txt" || fail "sheet windows: $(cat "$out/main_window.txt")"
for copied in misc/groupsym.txt misc/Pelvane.ini aq/acp.kb aq/basis.kb; do
  [ -f "$scratch/base/$copied" ] || fail "base file $copied not copied"
done
# The copy's lock file stays for the next start; its socket must not.
[ -z "$(find "$scratch/runtime" -type s)" ] || fail "socket left behind: $(ls -A "$scratch/runtime")"
# The session's settings file (enciphered lines) replaces the empty one the base started with.
[ -s "$scratch/base/misc/Pelvane.ini" ] || fail "settings not written at the end"
# The second start ended at once with status 0 and its file opened in the first copy.
grep -qx "copy_exit=0" "$scratch/after_copy.txt" || fail "second start: $(cat "$scratch/after_copy.txt")"
grep -qx "sheet_windows=2" "$scratch/after_copy.txt" || fail "hand-over: $(cat "$scratch/after_copy.txt")"
# The grab is the window's size (device pixel ratio 1 offscreen), and the sheet window shows
# the demo circuit as read and painted, not an empty sheet.
grep -qx "grab=1024x700" "$out/main_window.txt" || fail "grab: $(cat "$out/main_window.txt")"
[ -s "$out/sheet_window.png" ] || fail "no sheet grab written"
# The file dialog shows what the demo circuit is before it is opened: its folder, its size and
# its date in the panel.
grep -qx "folder=$scratch/docs" "$scratch/file_dialog.txt" || fail "file dialog: $(cat "$scratch/file_dialog.txt")"
demo_bytes="$(stat -c %s "$scratch/docs/demo copy.ct")"
grep -qx "size=.*: $demo_bytes .*" "$scratch/file_dialog.txt" || fail "file dialog size: $(cat "$scratch/file_dialog.txt")"
grep -q "^date=..*" "$scratch/file_dialog.txt" || fail "file dialog date: $(cat "$scratch/file_dialog.txt")"
[ -s "$out/file_dialog.png" ] || fail "no file dialog grab written"
inked="$(sed -n 's/^sheet_inked=//p' "$out/main_window.txt")"
[ "${inked:-0}" -gt 50 ] || fail "the sheet window shows nothing: $(cat "$out/main_window.txt")"

# A print start never shows the window, prints with nobody at the print dialog (here, with no
# printer, to a PDF file beside the circuit), ends by itself with status 0 and saves no window
# placement (its Open enters the file in the recent list, as every Open does).
rm -rf "$scratch/config"/*
mkdir -p "$scratch/print"
cp "$build/ct/demo.ct" "$scratch/print/demo.ct"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u PRINTER HOME="$scratch/home" KESTRANE_HOME="$scratch/base" \
  XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen \
  CUPS_SERVER=/nonexistent timeout 60 "$build/bin/kestrane" --print "$scratch/print/demo.ct" \
  2>"$scratch/print_stderr" || status=$?
[ "$status" -eq 0 ] || fail "print start: exit status $status $(cat "$scratch/print_stderr")"
head -c 4 "$scratch/print/demo.pdf" 2>/dev/null | grep -q '%PDF' ||
  fail "a print start without a printer wrote no PDF beside the circuit: $(cat "$scratch/print_stderr")"
[ ! -e "$scratch/config/kestrane/halvard.ini" ] || fail "a print start wrote the ini file"

# File > Print as a user answers it: the print dialog on the PDF file, the file named in the
# file dialog; the PDF is written, the program ends with status 0, the sanitizers are silent.
printf 'print %s %s\nclose\n' "$scratch/print_report.txt" "$scratch/print/by_menu.pdf" \
  > "$scratch/print_steps"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u PRINTER HOME="$scratch/home" KESTRANE_HOME="$scratch/base" \
  XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen \
  CUPS_SERVER=/nonexistent KESTRANE_TEST_HOOK="$scratch/print_steps" \
  timeout 60 "$build/bin/kestrane" "$scratch/print/demo.ct" 2>"$scratch/print_menu_stderr" \
  || status=$?
[ "$status" -eq 0 ] || fail "print by menu: exit status $status $(cat "$scratch/print_menu_stderr")"
if grep -E "AddressSanitizer|LeakSanitizer|runtime error" "$scratch/print_menu_stderr" >/dev/null; then
  fail "print by menu: sanitizer report: $(cat "$scratch/print_menu_stderr")"
fi
grep -qx "dialog=1" "$scratch/print_report.txt" || fail "print by menu: $(cat "$scratch/print_report.txt")"
head -c 4 "$scratch/print/by_menu.pdf" 2>/dev/null | grep -q '%PDF' ||
  fail "print by menu wrote no PDF: $(cat "$scratch/print_report.txt") $(cat "$scratch/print_menu_stderr")"
# A new user: no file, no workspace. The menu bar holds the ten menus in the language's texts,
# the window commands are greyed without a window, and the default toolbar has its 32 buttons,
# the run button among them.
new_user() {
  rm -rf "$scratch/config"/* "$scratch/newbase"
  mkdir -p "$scratch/newbase"
  if [ -n "${1:-}" ]; then mkdir -p "$scratch/newbase/misc" && printf '%b' "$1" > "$scratch/newbase/misc/toolbar.txt"; fi
  printf 'menus %s\ngrab %s\nclose\n' "$2" "$out/new_user.png" > "$scratch/new_steps"
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$scratch/home" KESTRANE_HOME="$scratch/newbase" \
    XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen \
    KESTRANE_TEST_HOOK="$scratch/new_steps" \
    timeout 60 "$build/bin/kestrane" >/dev/null 2>"$scratch/new_stderr" || status=$?
  [ "$status" -eq 0 ] || fail "new user: exit status $status $(cat "$scratch/new_stderr")"
  if grep -E "AddressSanitizer|LeakSanitizer|runtime error" "$scratch/new_stderr" >/dev/null; then
    fail "new user: sanitizer report: $(cat "$scratch/new_stderr")"
  fi
}
new_user "" "$out/new_user_menus.txt"
menus="$out/new_user_menus.txt"
expected_menus="$(printf 'menu=%s\n' '&File' '&Edit' 'E&xecute' '&Library' '&Components' '&Project' '&View' '&Options' '&Window' '&Help')"
[ "$(grep '^menu=' "$menus")" = "$expected_menus" ] || fail "menus: $(grep '^menu=' "$menus")"
for greyed in 32908 32890 32891 32892; do  # 140, 122, 123, 124
  grep -q "^item=1 $greyed enabled=0 " "$menus" || fail "command $((greyed - 32768)) not greyed"
done
grep -q "^item=1 32888 enabled=1 " "$menus" || fail "New is not enabled"
grep -qx "buttons=32" "$menus" || fail "toolbar: $(grep '^button' "$menus")"
grep -q "^button=25 command=2278 " "$menus" || fail "no run button: $(grep '^button' "$menus")"
# A layout file in misc/ gives just its two buttons.
new_user '1 121\n25 2278\n' "$out/new_user_layout.txt"
grep -qx "buttons=2" "$out/new_user_layout.txt" || fail "layout: $(grep '^button' "$out/new_user_layout.txt")"
grep -q "^button=1 command=121 " "$out/new_user_layout.txt" || fail "layout: no open button"

# A new user opens the gallery of component states (it opens fitted to its window) and picks
# Normal View: the sheet window shows what the gallery's lines paint offscreen at that zoom
# (the painter's picture test), within that test's tolerance of one pixel in 200. Then Drawing size from the menu: DIN A3 and Cancel keeps the
# sheet's paper, DIN A3 and OK makes it 297 x 420 mm, and New opens a circuit of that size; the
# close answers No to saving.
gallery_steps() {
  cat <<GALLERY
menu_command 135
compare_sheet $out/gallery_compare.txt $source_root/tests/view_details/snapshots/gallery_editing.png
grab_sheet $out/gallery_window.png
sheet_paper $out/paper_before.txt
drawing_size $out/size_cancel.txt $out/drawing_size.png DIN A3 cancel
drawing_size $out/size_ok.txt $out/drawing_size.png DIN A3 ok
menu_command 120
sheet_paper $out/paper_new.txt
answer_box No
close
GALLERY
}
rm -rf "$scratch/config"/* "$scratch/newbase"
mkdir -p "$scratch/newbase"
gallery_steps > "$scratch/gallery_steps"
status=0
mkdir -p "$scratch/gallery_home"
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$scratch/gallery_home" KESTRANE_HOME="$scratch/newbase" \
  XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen \
  KESTRANE_TEST_HOOK="$scratch/gallery_steps" \
  timeout 60 "$build/bin/kestrane" "$build/ct/gallery.ct" >/dev/null 2>"$scratch/gallery_stderr" \
  || status=$?
[ "$status" -eq 0 ] || fail "gallery: exit status $status $(cat "$scratch/gallery_stderr")"
if grep -E "AddressSanitizer|LeakSanitizer|runtime error" "$scratch/gallery_stderr" >/dev/null; then
  fail "gallery: sanitizer report: $(cat "$scratch/gallery_stderr")"
fi
compare="$out/gallery_compare.txt"
pixels="$(sed -n 's/^pixels=//p' "$compare")"
changed="$(sed -n 's/^changed=//p' "$compare")"
[ -n "$pixels" ] && [ -n "$changed" ] || fail "gallery: no comparison: $(cat "$compare")"
[ "$changed" -le $((pixels / 200)) ] || fail "gallery: $changed of $pixels pixels differ from the painted gallery (see $out/gallery_compare.txt.png)"
grep -qx "paper=2 210x297" "$out/paper_before.txt" || fail "paper before: $(cat "$out/paper_before.txt")"
cancel="$out/size_cancel.txt"
grep -qx "menu=1" "$cancel" || fail "no enabled Drawing size item: $(cat "$cancel")"
grep -qx "dialog=1" "$cancel" || fail "no drawing size dialog: $(cat "$cancel")"
grep -qx "paper=2 210x297" "$cancel" || fail "Cancel changed the paper: $(cat "$cancel")"
ok="$out/size_ok.txt"
grep -qx "dialog=1" "$ok" || fail "no drawing size dialog: $(cat "$ok")"
grep -q "^paper=[0-9]* 297x420$" "$ok" || fail "DIN A3 not taken: $(cat "$ok")"
! grep -q "^box=" "$cancel" "$ok" || fail "reports shown: $(grep -h '^box=' "$cancel" "$ok")"
[ -s "$out/drawing_size.png" ] || fail "no drawing size dialog grab written"
grep -q "^last_paper=[0-9]* 297x420$" "$out/paper_new.txt" || fail "New circuit's paper: $(cat "$out/paper_new.txt")"
echo "app_window: ok"
