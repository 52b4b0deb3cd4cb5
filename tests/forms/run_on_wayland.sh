#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# Runs a GUI test on the Wayland platform under a weston of its own that has an input seat: weston's
# X11 back end in a private Xvfb, with its own runtime directory, socket and X display, so tests can
# run side by side. The test itself is a pure Wayland client (no DISPLAY). Xvfb, weston, Qt's
# Wayland platform plugin, xdotool (which gives weston's window the X input focus) and setpriv are
# all part of the set-up, and a missing one is an error.
#
# The seat's keyboard follows the X input focus: weston's X11 back end hands the keyboard to its
# Wayland clients on FocusIn of its X window and takes it away on FocusOut. Xvfb starts with the
# focus following the pointer and sends no FocusIn for a window mapped under it, so the focus is set
# on weston's window explicitly; nothing else connects to this X server to move it.
#
# Everything started here goes when this script ends, also when it is killed outright (CTest's
# timeout kills this shell, not what it started): Xvfb, weston and the test are each started with
# the parent-death signal set, so the kernel kills them once this shell is gone.
test_program=$1
for tool in Xvfb weston xdotool setpriv; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is not installed (tools/install-deps.sh installs it)"
        exit 1
    fi
done
qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
if ! ls "$qt_plugins"/platforms/libqwayland-*.so >/dev/null 2>&1; then
    echo "Qt's Wayland platform plugin (qt6-wayland, which tools/install-deps.sh installs) is not installed"
    exit 1
fi

runtime=$(mktemp -d "${TMPDIR:-/tmp}/quorlane-wayland.XXXXXX") || exit 1
chmod 700 "$runtime"
socket="quorlane-$(basename "$test_program")-$$"
weston_pid=
stop_all() {
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    stop_virtual_display
    rm -rf "$runtime"
}

# The X server as every GUI test gets one (tools/x-display.sh). -noreset: a server that resets
# when its last client leaves would drop the focus set below.
unset DISPLAY
XVFB_ARGS=-noreset
XVFB_SCREEN=1024x768x24
XVFB_LOG=$runtime/xvfb.log
XVFB_PREFIX="setpriv --pdeathsig KILL"
. "$(dirname "$0")/../../tools/x-display.sh"
trap stop_all EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
if [ -z "${DISPLAY:-}" ]; then
    echo "Xvfb did not start:"
    cat "$runtime/xvfb.log"
    exit 1
fi
display=$DISPLAY

# A configuration of its own, so a weston.ini of the user's cannot change the runs. No animations:
# weston moves the keyboard on from a closed window only when its fade-out has ended (a second),
# which every test would wait for after each dialog.
cat >"$runtime/weston.ini" <<'INI'
[shell]
animation=none
close-animation=none
startup-animation=none
focus-animation=none
INI

# One output the size of the X screen, at its top-left corner.
DISPLAY=$display XDG_RUNTIME_DIR=$runtime setpriv --pdeathsig KILL \
    weston --backend=x11-backend.so --width=1024 --height=768 --socket="$socket" --use-pixman --idle-time=0 \
    --config="$runtime/weston.ini" --log="$runtime/weston.log" >/dev/null 2>&1 &
weston_pid=$!

# Ready once it listens on its socket (its X window is mapped before that); gone means it failed.
tries=0
while [ ! -S "$runtime/$socket" ]; do
    if ! kill -0 "$weston_pid" 2>/dev/null || [ "$tries" -ge 200 ]; then
        echo "weston did not start:"
        cat "$runtime/weston.log"
        exit 1
    fi
    tries=$((tries + 1))
    sleep 0.05
done

# --sync returns once the X server reports the focus on that window.
if ! DISPLAY=$display xdotool search --classname '^weston' windowfocus --sync >/dev/null 2>&1; then
    echo "could not give weston's window the X input focus"
    exit 1
fi

# The test may look at weston's output (what Qt's own title bar drew) through that X server.
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
    QUORLANE_TEST_COMPOSITOR_X_DISPLAY="$display" \
    setpriv --pdeathsig KILL "$@"
