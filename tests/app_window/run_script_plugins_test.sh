#!/usr/bin/env bash
# run_script_plugins_test.sh SOURCE_ROOT BUILD_DIR OUTPUT_DIR: the libraries the program loads
# by name while it runs (the image library, the diagram editor, the DXF converter) are taken
# out of the start folder, as in a tree that never built them; scripts/run.sh then builds the
# program as a user's first run does (its one target) and starts it. File > TIFF Export writes
# a TIFF that tiffinfo reads, and a JPEG named on the command line opens in a picture window;
# no box is shown in either run. The libraries taken out are put back should the build leave
# them out.
set -euo pipefail
source_root="$1"
build="$2"
out="$3"
scratch="$(mktemp -d)"
plugins=(libmarrowind.so libwendrel.so libquillon.so)
restore() {
  for plugin in "${plugins[@]}"; do
    [ -e "$build/bin/$plugin" ] || [ ! -e "$scratch/aside/$plugin" ] ||
      mv "$scratch/aside/$plugin" "$build/bin/$plugin"
  done
  rm -rf "$scratch"
}
trap restore EXIT
mkdir -p "$scratch/home" "$scratch/base" "$scratch/config" "$scratch/runtime" "$scratch/docs" \
  "$scratch/aside" "$out"
chmod 700 "$scratch/runtime"
fail() { echo "run_script_plugins: $*" >&2; exit 1; }

for plugin in "${plugins[@]}"; do
  [ -e "$build/bin/$plugin" ] || fail "the tree has no $plugin to take out"
  mv "$build/bin/$plugin" "$scratch/aside/$plugin"
done

run() {  # run STEPS FILE...: scripts/run.sh on the tree with the hook's steps
  local steps="$1"
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$scratch/home" KESTRANE_HOME="$scratch/base" \
    XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/home/data" \
    XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen \
    KESTRANE_BUILD_DIR="$build" KESTRANE_TEST_HOOK="$steps" \
    timeout 120 "$source_root/scripts/run.sh" "$@" >>"$scratch/stdout" 2>>"$scratch/stderr"
}
check_run() {  # check_run NAME STATUS BOXES
  [ "$2" -eq 0 ] || fail "$1: exit status $2 (124: not closed in time) $(tail -20 "$scratch/stderr")"
  if grep -E "AddressSanitizer|LeakSanitizer|runtime error" "$scratch/stderr" >/dev/null; then
    fail "$1: sanitizer report"
  fi
  ! grep -q "test hook step unknown\|no menu item" "$scratch/stderr" || fail "$1: a step did not run"
  ! grep -q "^box=" "$3" || fail "$1: $(grep "^box=" "$3")"
}

# TIFF export of the demo, its resolution dialog answered with OK.
cp "$build/ct/demo.ct" "$scratch/docs/demo.ct"
cat > "$scratch/tiff_steps" <<STEPS
watch_boxes $scratch/tiff_boxes.txt
file_name $scratch/docs/demo.tif
menu_command_queued 2301
answer_dialog $scratch/tiff_dialog.txt ok
wait_file $scratch/docs/demo.tif
close
STEPS
status=0
run "$scratch/tiff_steps" "$scratch/docs/demo.ct" || status=$?
check_run "TIFF export" "$status" "$scratch/tiff_boxes.txt"
for plugin in "${plugins[@]}"; do
  [ -e "$build/bin/$plugin" ] || fail "building the program left out $plugin"
done
grep -q "^caption=" "$scratch/tiff_dialog.txt" || fail "no TIFF dialog: $(cat "$scratch/tiff_dialog.txt")"
tiffinfo "$scratch/docs/demo.tif" >"$scratch/tiffinfo" 2>&1 || fail "tiffinfo: $(cat "$scratch/tiffinfo")"
grep -q "Image Width: [1-9]" "$scratch/tiffinfo" || fail "TIFF: $(cat "$scratch/tiffinfo")"

# A JPEG made by an independent writer, opened from the command line.
/usr/bin/python3 -c "
from PIL import Image
Image.new('RGB', (96, 64), (200, 40, 30)).save('$scratch/docs/picture.jpg', 'JPEG')"
cat > "$scratch/jpeg_steps" <<STEPS
watch_boxes $scratch/jpeg_boxes.txt
report $scratch/picture.txt
grab $out/run_script_picture.png
close
STEPS
status=0
run "$scratch/jpeg_steps" "$scratch/docs/picture.jpg" || status=$?
check_run "JPEG" "$status" "$scratch/jpeg_boxes.txt"
grep -qx "sheet_windows=1" "$scratch/picture.txt" || fail "JPEG: $(cat "$scratch/picture.txt")"
echo "run_script_plugins: ok"
