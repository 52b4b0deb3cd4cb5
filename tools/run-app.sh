#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# Starts the program built in BUILD. Without a display it says so and how to get one.
set -euo pipefail
build=${1:-build}
exe="$build/app/quorlane"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "$(uname -s)" = Linux ]; then
  cat >&2 <<MSG
Quorlane is a desktop program and needs a display, but neither DISPLAY nor WAYLAND_DISPLAY is set.
Run it from a desktop session, or start a virtual X server and point DISPLAY at it, e.g.:
    Xvfb :1 -screen 0 1280x1024x24 & DISPLAY=:1 $exe
(over ssh, 'ssh -X' forwards your own display).
MSG
  exit 2
fi
exec "$exe"
