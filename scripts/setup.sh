#!/usr/bin/env bash
# Installs every Debian package that building, testing, benchmarking and fuzzing need.
# Idempotent: packages already present are not touched, so a second run costs nothing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev lld-14
  python3 locales
  # The window toolkit and the fonts that stand in for the faces the drawings name.
  qt6-base-dev libgl-dev fonts-liberation2
  # Qt's own texts (the file dialog's labels and buttons) in the user's language.
  qt6-translations-l10n
  # The toolbar's icons: the icon theme's SVGs, rendered into the button strip at build time.
  breeze-icon-theme librsvg2-bin
  # A display for starting the program on a machine without one (xvfb-run scripts/run.sh).
  xvfb xauth
  # Independent readers that tests check our output with.
  python3-ezdxf libdxflib-dev python3-pil imagemagick
  # ezdxf's drawing add-on draws exported DXF files to PNG through it.
  python3-matplotlib
  # The yardstick of the compressed-stream benchmark.
  zlib1g-dev
  # Pictures, printing and TIFF export: the image library's decoders and encoders, and the
  # independent readers and writers their tests compare with.
  libjpeg62-turbo-dev libtiff-dev libgif-dev giflib-tools libtiff-tools libwmf-bin emf2svg
  fonts-urw-base35
  poppler-utils
  # The player of the components' sounds (aplay), where an audio device exists.
  alsa-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# Numbers must read and print the same whatever the user's locale: the tests run once under a
# locale whose decimal point is a comma, so it must exist.
ensure_test_locale() {
  if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
    echo "setup: generating the locale de_DE.UTF-8"
    local sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then
      sudo_cmd=(sudo)
    fi
    "${sudo_cmd[@]}" localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  ensure_test_locale
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
ensure_test_locale
