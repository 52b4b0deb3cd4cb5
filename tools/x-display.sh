# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# Sourced by the scripts that run GUI programs: without a display, starts a virtual X server
# (Xvfb), exports DISPLAY, and stops it when the script exits. The server picks a free display
# number itself and writes it to a pipe (-displayfd), so no other program can take the number
# between a check and the start. The caller may set:
#   XVFB_ARGS    options of its own (e.g. -terminate) instead of -noreset
#   XVFB_SCREEN  the screen, 1280x1024x24 unless set
#   XVFB_LOG     where the server's output goes, /dev/null unless set
#   XVFB_PREFIX  a command the server is started through (e.g. setpriv --pdeathsig KILL)
# -noreset unless the caller asks otherwise: a server with no client left resets, and a client
# that connects during the reset fails to open the display. A caller with an EXIT trap of its own
# calls stop_virtual_display from it.
xvfb_pid=
stop_virtual_display() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
  fi
  return 0
}
trap stop_virtual_display EXIT

if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  xvfb_fifo=$(mktemp -u "${TMPDIR:-/tmp}/quorlane-xvfb.XXXXXX")
  mkfifo "$xvfb_fifo"
  # shellcheck disable=SC2086 # XVFB_PREFIX and XVFB_ARGS are lists of words
  ${XVFB_PREFIX:-} Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp ${XVFB_ARGS:--noreset} \
    3>"$xvfb_fifo" >"${XVFB_LOG:-/dev/null}" 2>&1 &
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
