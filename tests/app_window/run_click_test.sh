#!/usr/bin/env bash
# run_click_test.sh SOURCE_ROOT BUILD_DIR OUTPUT_DIR: a new user runs the demo circuit and
# clicks its valve, at zoom 1 and 2 and at several points of its body, with presses that reach
# the main window as the window system hands them over. Each click switches the valve to its
# other position and the window shows it; while the demo runs, its wires meet the valve's
# symbol. All of it on a screen of device pixel ratio 1 and of 2. The sheet window's grabs stay
# in OUTPUT_DIR for a look.
set -euo pipefail
source_root="$1"
build="$2"
out="$3"
top="$(mktemp -d)"
trap 'rm -rf "$top"' EXIT
rm -f "$out"/run_click_*.png
mkdir -p "$out"

fail() { echo "app_window run click (pixel ratio $ratio): $*" >&2; exit 1; }

# One start of the program on a fresh copy of the demo, at device pixel ratio $1.
run_and_check() {
  ratio="$1"
  scratch="$top/$ratio"
  mkdir -p "$scratch/home" "$scratch/base" "$scratch/config" "$scratch/runtime" "$scratch/docs"
  chmod 700 "$scratch/runtime"
  circuit="$scratch/docs/demo.ct"
  cp "$build/ct/demo.ct" "$circuit"

  # Points of the valve's body in percent of its box: middle, both ends, above and below the
  # middle, and off the middle on both sides.
  points=("50 50" "12 50" "88 50" "50 30" "50 70" "30 40" "70 60")
  {
    echo "watch_boxes $scratch/boxes.txt"
    # Run asks before it starts a circuit with faults; the answers go on with the run.
    echo "answer_box OK"
    echo "answer_box Yes"
    echo "menu_command 2278"
    echo "grab_sheet $out/run_click_running_$ratio.png"
    for zoom in 1 2; do
      echo "zoom_to $zoom"
      # Zooming keeps the middle of the window: the valve is scrolled into sight.
      echo "scroll_to Magnetspule"
      echo "port_gaps $scratch/ports_$zoom.txt Magnetspule"
      for point in "${points[@]}"; do
        echo "click $scratch/click_${zoom}_${point// /_}.txt Magnetspule $point"
      done
    done
    echo "click $scratch/click_last.txt Magnetspule 50 50"
    echo "grab_sheet $out/run_click_switched_$ratio.png"
    echo "menu_command 2458"
    echo "answer_box No"
    echo "close"
  } > "$scratch/steps"

  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$scratch/home" KESTRANE_HOME="$scratch/base" \
    XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/home/data" \
    XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR="$ratio" \
    KESTRANE_TEST_HOOK="$scratch/steps" \
    timeout 90 "$build/bin/kestrane" "$circuit" >/dev/null 2>"$scratch/stderr" || status=$?
  cat "$scratch/stderr" >&2
  [ "$status" -eq 0 ] || fail "exit status $status (124: not closed within 90 s)"
  if grep -E "AddressSanitizer|LeakSanitizer|runtime error" "$scratch/stderr" >/dev/null; then
    fail "sanitizer report"
  fi
  # Only the questions of Run came (the answers above go on with it).
  if grep -v -e "Continue anyway" -e "Start the simulation anyway" "$scratch/boxes.txt"; then
    fail "other boxes: $(cat "$scratch/boxes.txt")"
  fi

  # While it runs, the wires end on the valve's symbol: no blank pixels between a port and the
  # symbol (edit mode draws the port circles over that stretch, run mode leaves them out).
  for zoom in 1 2; do
    ports="$scratch/ports_$zoom.txt"
    [ "$(grep -c '^port=' "$ports")" -eq 4 ] || fail "valve ports at zoom $zoom: $(cat "$ports")"
    if grep -v ' blank=0$' "$ports"; then
      fail "wires stop short of the valve at zoom $zoom while it runs (see $out/run_click_running_$ratio.png)"
    fi
  done

  # Every click switches the valve to its other position, and the window shows the change.
  reports=()
  for zoom in 1 2; do
    for point in "${points[@]}"; do reports+=("$scratch/click_${zoom}_${point// /_}.txt"); done
  done
  reports+=("$scratch/click_last.txt")
  last=""
  for report in "${reports[@]}"; do
    [ -f "$report" ] || fail "no click report $(basename "$report")"
    where="$(basename "$report" .txt): $(tr '\n' ' ' < "$report")"
    case "$report" in
      *_1_*) grep -qx "zoom=1024" "$report" || fail "not at zoom 1: $where" ;;
      *) grep -qx "zoom=512" "$report" || fail "not at zoom 2: $where" ;;
    esac
    ! grep -qx "run_state=0" "$report" || fail "the demo does not run: $where"
    grep -qx "switched=1" "$report" || fail "the click did not switch the valve: $where"
    before="$(sed -n 's/^state_before=//p' "$report")"
    [ -z "$last" ] || [ "$before" = "$last" ] || fail "the valve switched between the clicks: $where"
    last="$(sed -n 's/^state_after=//p' "$report")"
    [ "$(sed -n 's/^picture_before=//p' "$report")" != "$(sed -n 's/^picture_after=//p' "$report")" ] ||
      fail "the window shows the valve as before the click: $where"
  done
  [ -s "$out/run_click_running_$ratio.png" ] && [ -s "$out/run_click_switched_$ratio.png" ] ||
    fail "no grabs written"
}

run_and_check 1
run_and_check 2
echo "app_window run click: ok"
