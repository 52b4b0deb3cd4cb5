#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# The package's fonts where nothing else brought any: builds the .deb, installs it with apt (its
# dependencies only, no recommends) in a freshly bootstrapped Debian 12 (minbase), and runs
# tests/package/drawn_fonts there on an X server of this machine's, which prints the family each
# text is drawn in and fails on a fixed-pitch one or a family drawn with another.
#   fresh-system-fonts.sh [BUILD]      (`make package-fonts`; needs root and debootstrap)
# Minutes, most of them debootstrap's: a make target of its own, not part of `make test`.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
[ "$(id -u)" = 0 ] || { echo "fresh-system-fonts.sh: needs root (debootstrap, chroot, bind mounts)" >&2; exit 2; }
for tool in debootstrap Xvfb cpack; do
  command -v "$tool" >/dev/null || { echo "fresh-system-fonts.sh: $tool is missing (tools/install-deps.sh test fresh)" >&2; exit 2; }
done

out=$(realpath -m "$build/fresh-system-fonts")
rm -rf "$out"
mkdir -p "$out"
echo "== the package and drawn_fonts (log in $out)"
cmake --build "$build" --target quorlane drawn_fonts -j "${JOBS:-4}" >"$out/build.log" 2>&1 \
  || { tail -n 30 "$out/build.log" >&2; exit 1; }
(cd "$build" && cpack -G DEB -B "$out/deb") >"$out/cpack.log" 2>&1 || { tail -n 30 "$out/cpack.log" >&2; exit 1; }
debs=("$out"/deb/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { echo "fresh-system-fonts.sh: expected one .deb in $out/deb" >&2; exit 1; }

mirror=$(cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null \
  | awk '($1 == "URIs:" || $1 == "deb") && $2 !~ /security/ { print $2; exit }' || true)
mirror=${mirror:-http://deb.debian.org/debian}

# The X server runs here; the chroot reaches it through its socket.
XVFB_ARGS=-noreset
. "$here/../x-display.sh"
[ -n "${DISPLAY:-}" ] && [ -n "$xvfb_pid" ] || { echo "fresh-system-fonts.sh: Xvfb did not start" >&2; exit 1; }

root=$(mktemp -d "${TMPDIR:-/tmp}/quorlane-fresh.XXXXXX")
mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[$i]}" 2>/dev/null || umount -l "${mounted[$i]}" 2>/dev/null || true
  done
  rm -rf --one-file-system "$root"
  stop_virtual_display
}
trap cleanup EXIT

echo "== debootstrap bookworm (minbase) from $mirror"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$out/debootstrap.log" 2>&1 \
  || { tail -n 30 "$out/debootstrap.log" >&2; exit 1; }
cp /etc/apt/sources.list.d/*.sources "$root/etc/apt/sources.list.d/" 2>/dev/null && rm -f "$root/etc/apt/sources.list" || true
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
mkdir -p "$root/tmp/.X11-unix"
for d in proc sys dev dev/pts tmp/.X11-unix; do
  mount --bind "/$d" "$root/$d"
  mounted+=("$root/$d")
done
cp "${debs[0]}" "$root/root/quorlane.deb"
cp "$build/tests/package/drawn_fonts" "$root/root/drawn_fonts"

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 "$@"; }
echo "== apt-get install --no-install-recommends ./$(basename "${debs[0]}")"
in_root sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends /root/quorlane.deb' \
  >"$out/apt.log" 2>&1 || { tail -n 30 "$out/apt.log" >&2; exit 1; }
echo "font packages installed: $(in_root dpkg-query -W -f '${db:Status-Abbrev} ${Package}\n' 'fonts-*' 2>/dev/null \
  | awk '$1 == "ii" { printf "%s ", $2 }')"
echo "fc-match sans-serif: $(in_root fc-match sans-serif 2>/dev/null || echo '(no fc-match: fontconfig is not installed)')"
echo "== drawn_fonts on $DISPLAY"
status=0
in_root DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb /root/drawn_fonts 2>"$out/drawn_fonts.stderr" || status=$?
if [ "$status" != 0 ]; then
  echo "fresh-system-fonts.sh: the installed package does not draw with the fonts it should (status $status)" >&2
  cat "$out/drawn_fonts.stderr" >&2
  exit 1
fi
echo "fresh-system-fonts.sh: the package brings the fonts it draws with"
