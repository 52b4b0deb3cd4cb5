#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# Starts the program built in BUILD. Without a display it says so and how to get one, and ends with
# status 1, as the program itself does.
set -euo pipefail
build=${1:-build}
exe="$build/app/quorlane"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "$(uname -s)" = Linux ]; then
  # xvfb-run -a picks a display number no server uses (a fixed :1 may be taken).
  cat >&2 <<MSG
Quorlane is a desktop program and needs a display, but neither DISPLAY nor WAYLAND_DISPLAY is set.
Run it from a desktop session, or on a virtual X server (Debian packages xvfb and xauth):
    xvfb-run -a $exe
(over ssh, 'ssh -X' forwards your own display).
MSG
  exit 1
fi
exec "$exe"
