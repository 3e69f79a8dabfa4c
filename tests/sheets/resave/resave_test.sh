#!/bin/sh
# resave_test.sh RESAVE BASE_KB_LINES OUT_DIR CIRCUIT...: every circuit opened, saved, read back
# and saved again, in two runs under two allocator fill patterns. Passes when each file's two
# saves and the two runs' saves are equal byte for byte after the first line (the save's time).
# A failed run keeps its files in OUT_DIR for a look.
set -u
resave=$1 base=$2 out=$3
shift 3
work=$(mktemp -d "$out/resave.XXXXXX") || exit 1
status=0
same() {  # same FILE FILE: equal after their first lines
  tail -n +2 "$1" > "$1.body" && tail -n +2 "$2" > "$2.body" && cmp -s "$1.body" "$2.body"
}
for circuit in "$@"; do
  name=$(basename "$circuit" .ct)
  for fill in 85 170; do
    mkdir -p "$work/$fill"
    # glibc fills new and freed blocks with the pattern; the sanitizer's allocator with its own.
    if ! MALLOC_PERTURB_=$fill \
      ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}malloc_fill_byte=$fill:max_malloc_fill_size=1048576" \
      "$resave" "$base" "$circuit" "$work/$fill/$name.1.ct" "$work/$fill/$name.2.ct"; then
      echo "FAIL: $name: the round trip failed (fill $fill)"
      status=1
      continue
    fi
    if ! same "$work/$fill/$name.1.ct" "$work/$fill/$name.2.ct"; then
      echo "FAIL: $name: the second save differs from the first (fill $fill)"
      status=1
    fi
  done
  if [ -f "$work/85/$name.1.ct" ] && [ -f "$work/170/$name.1.ct" ] &&
     ! same "$work/85/$name.1.ct" "$work/170/$name.1.ct"; then
    echo "FAIL: $name: the saves of the two fill patterns differ"
    status=1
  fi
done
if [ "$status" -eq 0 ]; then
  rm -rf "$work"
  echo "$# circuits saved alike twice, under both fill patterns"
else
  echo "the saves are kept in $work"
fi
exit "$status"
