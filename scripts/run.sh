#!/usr/bin/env bash
# Builds the program and starts it in the foreground on FILE..., else on the start folder's
# demo circuit. KESTRANE_BUILD_DIR picks the build tree (default build/run); a tree that is
# already configured keeps its configuration.
# Names are taken relative to where the user started, before common.sh moves to the root.
files=()
for name in "$@"; do
  case "$name" in
    /*|-*) files+=("$name") ;;
    *) files+=("$PWD/$name") ;;
  esac
done
source "$(dirname "$0")/common.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run: no display; start it as: xvfb-run -a scripts/run.sh $*" >&2
  exit 1
fi

build="${KESTRANE_BUILD_DIR:-$root/build/run}"
# A tree without the program builds everything, which takes minutes: say so before the silence
# of the configure step makes it look stuck.
if [ ! -x "$build/bin/kestrane" ]; then
  echo "run: building the program in $build; the first build takes some minutes" >&2
fi
if ! build_program "$build"; then
  echo "run: the build failed (see its messages above)" >&2
  exit 1
fi

if [ ${#files[@]} -eq 0 ]; then
  files=("$build/ct/demo.ct")
fi
exec "$build/bin/kestrane" "${files[@]}"
