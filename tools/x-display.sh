# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# Sourced by the scripts that run GUI programs: without a display, starts a virtual X server
# (Xvfb), exports DISPLAY, and stops it when the script exits. The server picks a free display
# number itself and writes it to a pipe (-displayfd), so no other program can take the number
# between a check and the start. XVFB_ARGS adds options of the caller's (e.g. -terminate).
# -noreset unless the caller asks otherwise: a server with no client left resets, and a client
# that connects during the reset fails to open the display.
xvfb_pid=
stop_virtual_display() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap stop_virtual_display EXIT

if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  xvfb_fifo=$(mktemp -u "${TMPDIR:-/tmp}/quorlane-xvfb.XXXXXX")
  mkfifo "$xvfb_fifo"
  # shellcheck disable=SC2086 # XVFB_ARGS is a list of options
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp ${XVFB_ARGS:--noreset} 3>"$xvfb_fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  # The read ends when the server has written its number, or with nothing when it fails to start.
  xvfb_number=
  read -r xvfb_number <"$xvfb_fifo" || true
  rm -f "$xvfb_fifo"
  if [ -n "$xvfb_number" ]; then
    export DISPLAY=":$xvfb_number"
  else
    echo "x-display.sh: Xvfb did not start; the tests that need an X server fail" >&2
    xvfb_pid=
  fi
fi
