#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# Installs the Debian packages one of the project's commands needs, and only those:
#   install-deps.sh run       build the program and start it (`make run`)
#   install-deps.sh test      build everything and run every test (`make test`; includes `run`)
#   install-deps.sh windows   cross-build the core for Windows and run its tests under Wine
#   install-deps.sh fresh     check the package in a freshly bootstrapped system (debootstrap)
#   install-deps.sh SET...    several sets at once
# Idempotent: when everything is present it only checks and returns. apt's and dpkg's output goes
# to a log, shown when the installation fails.
set -euo pipefail

# Build the program, start it: the compiler, Qt's development files, and what it draws and opens
# with at run time (its fonts, the Wayland platform plugin, xdg-open for the link).
run_packages=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev libxcb1-dev
  fonts-liberation fonts-dejavu-core qt6-wayland xdg-utils
)
# Every test: GoogleTest and the benchmarks' library, the displays the GUI tests start (Xvfb,
# openbox, weston, and mutter, GNOME's compositor, on a session bus of its own), the tools the journeys drive them with, the Wayland client library of the
# tests' own Wayland client, the package and desktop-file checks, clang's fuzzer runtime, the
# sanitizer and leak runs, the accessibility bus, the manual page viewer.
test_packages=(
  qt6-tools-dev qt6-tools-dev-tools qt6-svg-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth openbox xdotool xclip x11-utils x11-xserver-utils imagemagick python3 tesseract-ocr tesseract-ocr-eng
  locales desktop-file-utils appstream man-db fontconfig
  clang libclang-rt-14-dev valgrind
  ninja-build dpkg-dev lintian
  weston mutter wl-clipboard libwayland-dev qt6ct
  dbus-bin dbus-daemon at-spi2-core python3-pyatspi orca
)
# The core and its tests built with MinGW-w64 and run under Wine; GoogleTest built from its
# Debian sources.
windows_packages=(
  cmake make g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev wine64
  googletest
)
fresh_packages=(debootstrap)
locales_wanted=(en_US.UTF-8 de_DE.UTF-8 fr_FR.UTF-8)

[ $# -gt 0 ] || set -- test
wanted=()
want_locales=0
for set_name in "$@"; do
  case $set_name in
    run) wanted+=("${run_packages[@]}") ;;
    test) wanted+=("${run_packages[@]}" "${test_packages[@]}"); want_locales=1 ;;
    windows) wanted+=("${windows_packages[@]}") ;;
    fresh) wanted+=("${fresh_packages[@]}") ;;
    *) echo "install-deps.sh: unknown set '$set_name' (run, test, windows, fresh)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

need_locales=()
if [ "$want_locales" = 1 ]; then
  have=$(locale -a 2>/dev/null | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/')
  for l in "${locales_wanted[@]}"; do
    norm=$(echo "$l" | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/')
    grep -qx "$norm" <<<"$have" || need_locales+=("$l")
  done
fi
[ ${#missing[@]} -gt 0 ] || [ ${#need_locales[@]} -gt 0 ] || exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root() { "$@"; }
elif command -v sudo >/dev/null; then
  as_root() { sudo "$@"; }
else
  echo "install-deps.sh: these Debian packages are missing: ${missing[*]} ${need_locales[*]}" >&2
  echo "Installing them needs root: run this as root, or install sudo (as root: apt-get install sudo," >&2
  echo "then adduser $(id -un) sudo, and log in again)." >&2
  exit 1
fi

log=$(mktemp "${TMPDIR:-/tmp}/quorlane-install-deps.XXXXXX.log")
failed() {
  echo "install-deps.sh: $1 failed; the last lines of $log:" >&2
  tail -n 40 "$log" >&2
  exit 1
}
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing ${#missing[@]} Debian packages and what they need (for: $*), log in $log"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq >>"$log" 2>&1 || failed "apt-get update"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" \
    >>"$log" 2>&1 || failed "apt-get install"
fi

# The report's thousands separator follows the user's locale; the tests run under a few real ones.
if [ ${#need_locales[@]} -gt 0 ]; then
  for l in "${need_locales[@]}"; do
    as_root sed -i "s/^# *\($l UTF-8\)/\1/" /etc/locale.gen
    grep -q "^$l UTF-8" /etc/locale.gen || echo "$l UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
  done
  as_root locale-gen >>"$log" 2>&1 || failed "locale-gen"
fi
rm -f "$log"
