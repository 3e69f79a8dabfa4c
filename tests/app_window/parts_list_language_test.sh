#!/usr/bin/env bash
# parts_list_language_test.sh SOURCE_ROOT BUILD_DIR OUTPUT_DIR: a user saves a copy of the demo
# with File > Save As in the program's first language, then starts it again in German on the
# saved file and exports it with File > DXF Export. The parts list the DXF holds, read by ezdxf,
# heads its part-number column in German and lists both part numbers.
set -euo pipefail
source_root="$1"
build="$2"
out="$3"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/base" "$scratch/config/kestrane" "$scratch/runtime" \
  "$scratch/docs" "$out"
chmod 700 "$scratch/runtime"
docs="$scratch/docs"
cp "$build/ct/demo.ct" "$docs/demo.ct"

fail() { echo "parts_list_language: $*" >&2; exit 1; }

# Runs scripts/run.sh on FILE with the steps in $scratch/steps: exit 0, sanitizers silent.
run_steps() {
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$scratch/home" KESTRANE_HOME="$scratch/base" \
    XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/home/data" \
    XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen \
    KESTRANE_BUILD_DIR="$build" KESTRANE_TEST_HOOK="$scratch/steps" \
    timeout 90 "$source_root/scripts/run.sh" "$1" >/dev/null 2>"$scratch/stderr" || status=$?
  cat "$scratch/stderr" >&2
  [ "$status" -eq 0 ] || fail "$2: exit status $status (124: not closed within 90 s)"
  if grep -E "AddressSanitizer|LeakSanitizer|runtime error" "$scratch/stderr" >/dev/null; then
    fail "$2: sanitizer report"
  fi
}

cat > "$scratch/steps" <<STEPS
file_name $docs/saved.ct
menu_command 123
close
STEPS
run_steps "$docs/demo.ct" "first start"
[ -s "$docs/saved.ct" ] || fail "Save As wrote nothing"

# The second start in German (language 49, fixed by the settings file).
printf '[KESTROLM]\nLANGUAGE=-49\n' > "$scratch/config/kestrane/halvard.ini"
cat > "$scratch/steps" <<STEPS
file_name $docs/saved.dxf
menu_command 2302
grab $out/parts_list_language.png
close
STEPS
run_steps "$docs/saved.ct" "second start"
[ -s "$docs/saved.dxf" ] || fail "no DXF written"

/usr/bin/python3 - "$docs/saved.dxf" <<'PY' || fail "the exported parts list (above)"
import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
texts = []
for space in [doc.modelspace()] + list(doc.blocks):
    for e in space:
        if e.dxftype() == "TEXT":
            texts.append(e.dxf.text)
        elif e.dxftype() == "MTEXT":
            texts.append(e.text)
shown = set(t.strip() for t in texts)
missing = [t for t in ("Bestellnummer", "V-5211", "C-2540") if t not in shown]
if missing or "Part number" in shown:
    print("missing", missing, "texts", sorted(shown), file=sys.stderr)
    sys.exit(1)
PY
