#!/usr/bin/env bash
# catalogue_test.sh SOURCE_ROOT BUILD_DIR OUTPUT_DIR FAKE_CATALOGUE SYMBOL: a new user with the
# parts catalogue installed below EXEDIR starts the program through scripts/run.sh, makes a new
# circuit and asks the catalogue from the Library menu: the symbol it names (SYMBOL, kept in
# the user's library) lands on the new circuit, no message comes, and the program ends with
# status 0, its sanitizers silent. FAKE_CATALOGUE is the stand-in catalogue library, which
# answers from files in the folder KESTRANE_FAKE_CATALOGUE names.
set -euo pipefail
source_root="$1"
build="$2"
out="$3"
fake="$4"
symbol="$5"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "catalogue: $*" >&2; exit 1; }
mkdir -p "$scratch/home" "$scratch/base/sym" "$scratch/config/kestrane" "$scratch/runtime" \
  "$scratch/exedir/bin" "$scratch/answers" "$out"
chmod 700 "$scratch/runtime"
cp "$symbol" "$scratch/base/sym/valve5.ct"
cp "$fake" "$scratch/exedir/bin/libOrviklib32.so"
printf '[KESTROLM]\nEXEDIR=%s\n' "$scratch/exedir" > "$scratch/config/kestrane/halvard.ini"
# The part-number query, then the info query naming the symbol; tokens apart by 0x1f.
printf '0\03712345678' > "$scratch/answers/answer.JOrvikGetTeileNr"
printf '0\037valve5;0' > "$scratch/answers/answer.JOrvikGetTeileNrInfo"
rm -f "$out/catalogue_placed.png"
cat > "$scratch/steps" <<STEPS
watch_boxes $scratch/boxes.txt
menu_command 120
menu_command 2181
sheet_state $scratch/sheets.txt
grab $out/catalogue_placed.png
answer_box No
close
STEPS

status=0
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$scratch/home" KESTRANE_HOME="$scratch/base" \
  XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/home/data" \
  XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen \
  KESTRANE_BUILD_DIR="$build" KESTRANE_TEST_HOOK="$scratch/steps" \
  KESTRANE_FAKE_CATALOGUE="$scratch/answers" \
  timeout 60 "$source_root/scripts/run.sh" >"$scratch/stdout" 2>"$scratch/stderr" || status=$?
cat "$scratch/stderr" >&2
[ "$status" -eq 0 ] || fail "exit status $status (124: not closed within 60 s)"
if grep -E "AddressSanitizer|LeakSanitizer|runtime error" "$scratch/stderr" >/dev/null; then
  fail "sanitizer report"
fi
# The demo, and the new circuit holding the one placed part.
grep -q "^sheet=.* modified=1 objects=1 " "$scratch/sheets.txt" ||
  fail "nothing placed: $(cat "$scratch/sheets.txt")"
grep -q "JOrvikGetTeileNrInfo(12345678)" "$scratch/answers/calls.log" ||
  fail "catalogue calls: $(cat "$scratch/answers/calls.log")"
grep -q "JOrvikRelease" "$scratch/answers/calls.log" || fail "the catalogue was not released"
# The only box is the close's question about saving the new circuit.
[ "$(grep -c '^box=' "$scratch/boxes.txt")" -eq 1 ] || fail "boxes: $(cat "$scratch/boxes.txt")"
[ -s "$out/catalogue_placed.png" ] || fail "no grab written"
echo "catalogue: ok"
