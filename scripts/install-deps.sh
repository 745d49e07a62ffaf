#!/usr/bin/env bash
# Installs what building and testing Karvelon needs on a Debian machine. Safe to run again:
# it installs only the packages that are missing, and uses sudo only when not root.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ clang libclang-rt-14-dev lld ccache clang-format
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # window layer and graphics: Xlib, XTest, GLX and OpenGL headers, Mesa's software renderer
  libx11-dev libxtst-dev libgl-dev libgl1-mesa-dev libgl1-mesa-dri libglx-mesa0
  # headless display for window tests
  xvfb xauth x11-utils
  # X core fonts and a UTF-8 locale for the system-font tests; the fonts and the reader
  # (Pillow) from which scripts/make-font-tables.py makes the built-in font tables
  xfonts-base locales fonts-dejavu-core python3-pil
  # reference libraries used only by tests and benchmarks
  zlib1g-dev libpng-dev libeigen3-dev libtinyobjloader-dev libcgal-dev
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null || true)
  if [[ "$status" != ii* ]]; then
    missing+=("$package")
  fi
done

# The system-font tests run in en_US.UTF-8, the locale the font cache falls back to.
need_locale=0
if ! locale -a 2>/dev/null | grep -qi '^en_US\.utf-\?8$'; then
  need_locale=1
fi

if ((${#missing[@]} == 0 && need_locale == 0)); then
  exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi
if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if ((need_locale == 1)); then
  echo "Making the locale en_US.UTF-8"
  "${sudo[@]}" sed -i 's/^# *\(en_US.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^en_US.UTF-8 UTF-8' /etc/locale.gen || echo 'en_US.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo[@]}" locale-gen >/dev/null
fi
