#!/bin/sh
# acppack_test.sh ACPPACK BASE_KB_LINES PARTS_FOLDER OUT_DIR: bad part folders are refused with
# a message naming the fault and leave the library there as it was; the shipped parts pack
# to the same bytes twice.
set -u
pack=$1 base=$2 parts=$3 out=$4
work=$(mktemp -d "$out/acppack.XXXXXX") || exit 1
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
status=0

refused() {  # refused NAME EXPECTED_MESSAGE: packs $work/NAME, which must fail
  printf 'old library' > "$work/$1.kb"
  if "$pack" "$work/$1" "$base" "$work/$1.kb" 2> "$work/$1.err"; then
    echo "FAIL: $1: packed"
    status=1
  elif ! grep -q "$2" "$work/$1.err"; then
    echo "FAIL: $1: the message does not say \"$2\":"; cat "$work/$1.err"
    status=1
  fi
  if [ "$(cat "$work/$1.kb")" != "old library" ] || [ -e "$work/$1.kb.part" ]; then
    echo "FAIL: $1: the old library was touched"
    status=1
  fi
}

folder() { mkdir -p "$work/$1" && cat > "$work/$1/parts.txt"; }

printf 'ENTRY C3P\nLINE 0 0 10 10\nENTRY c3p\nLINE 0 0 10 10\n' | folder twice
refused twice "used before, at parts.txt:1"
printf 'ENTRY LONGNAME\nLINE 0 0 10 10\n' | folder long
refused long "longer than 7 characters"
printf 'ENTRY P1\nCIRCLE 0 0 10\n' | folder short_line
refused short_line "not a drawing line: CIRCLE 0 0 10"
printf 'ENTRY P1\nLINE 0 0 10 ten\n' | folder word
refused word "not a drawing line"
printf 'LINE 0 0 10 10\n' | folder orphan
refused orphan "before the first ENTRY"
i=0
while [ $i -le 250 ]; do printf 'ENTRY P%d\nLINE 0 0 10 10\n' $i; i=$((i + 1)); done | folder many
refused many "parts.txt:501: more than 250 entries"

"$pack" "$parts" "$base" "$work/one.kb" && "$pack" "$parts" "$base" "$work/two.kb" || {
  echo "FAIL: the shipped parts were refused"
  status=1
}
cmp -s "$work/one.kb" "$work/two.kb" || { echo "FAIL: two packs differ"; status=1; }

[ $status -eq 0 ] && rm -rf "$work"
exit $status
