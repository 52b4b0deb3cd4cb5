#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# Renders the committed icon files from the two drawings: quorlane-16.svg (drawn on the 16 px grid)
# gives icons/quorlane-16.png, quorlane.svg every larger size; then the Windows .ico and the macOS .icns.
# Needs rsvg-convert (librsvg2-bin), ImageMagick's convert and python3. Only for changing the icon:
# the build uses the committed files.
set -euo pipefail
cd "$(dirname "$0")"

rsvg-convert -w 16 -h 16 quorlane-16.svg -o icons/quorlane-16.png
for n in 32 48 64 128 256; do
  rsvg-convert -w "$n" -h "$n" quorlane.svg -o "icons/quorlane-$n.png"
done

convert icons/quorlane-16.png icons/quorlane-32.png icons/quorlane-48.png icons/quorlane-256.png quorlane.ico

# ICNS: a header and one PNG-coded entry per size (type, length including its 8-byte header, data).
python3 - <<'PY'
import struct
entries = [("icp4", 16), ("icp5", 32), ("icp6", 64), ("ic07", 128), ("ic08", 256),
           ("ic11", 32), ("ic12", 64), ("ic13", 256)]
body = b""
for kind, size in entries:
    data = open(f"icons/quorlane-{size}.png", "rb").read()
    body += kind.encode() + struct.pack(">I", len(data) + 8) + data
open("quorlane.icns", "wb").write(b"icns" + struct.pack(">I", len(body) + 8) + body)
PY
