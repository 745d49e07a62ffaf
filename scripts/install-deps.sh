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
  zlib1g-dev libpng-dev libeigen3-dev libtinyobjloader-dev libcgal-dev libembree-dev libstb-dev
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

# Another package manager (the desktop's own updates, an unattended upgrade) may hold the
# package database's lock: apt-get then fails at once with "Could not get lock". Such a
# failure is tried again every KX_APT_LOCK_POLL seconds until KX_APT_LOCK_WAIT seconds have
# passed (10 minutes by default), saying so once; any other failure ends the script at once.
lock_wait=${KX_APT_LOCK_WAIT:-600}
lock_poll=${KX_APT_LOCK_POLL:-5}
apt_get_waiting_for_lock() {
  local errors status start=$SECONDS told=0
  errors=$(mktemp)
  while true; do
    status=0
    "${sudo[@]}" apt-get "$@" 2>"$errors" || status=$?
    cat "$errors" >&2
    if ((status == 0)) || ! grep -qE 'Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock' "$errors"; then
      rm -f "$errors"
      return "$status"
    fi
    if ((SECONDS - start >= lock_wait)); then
      echo "install-deps: another package manager still holds the package lock after ${lock_wait} s; run this again once it has finished" >&2
      rm -f "$errors"
      return "$status"
    fi
    if ((told == 0)); then
      echo "install-deps: another package manager holds the package lock; waiting up to ${lock_wait} s for it to finish" >&2
      told=1
    fi
    sleep "$lock_poll"
  done
}

if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt_get_waiting_for_lock update -qq
  apt_get_waiting_for_lock install -y -qq --no-install-recommends "${missing[@]}"
fi
if ((need_locale == 1)); then
  echo "Making the locale en_US.UTF-8"
  "${sudo[@]}" sed -i 's/^# *\(en_US.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^en_US.UTF-8 UTF-8' /etc/locale.gen || echo 'en_US.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo[@]}" locale-gen >/dev/null
fi
