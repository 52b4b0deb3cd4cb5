#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# Runs a GUI test on the Wayland platform under a headless weston of its own (its own runtime
# directory and socket, so tests can run side by side), and stops weston afterwards. Exits 77
# (skipped) when weston or Qt's Wayland platform plugin is not installed.
# Headless weston has no input seat: no window becomes active, so the tests skip what needs the
# focus or access keys there.
test_program=$1
if ! command -v weston >/dev/null 2>&1; then
    echo "weston is not installed: skipped"
    exit 77
fi
qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
if ! ls "$qt_plugins"/platforms/libqwayland-*.so >/dev/null 2>&1; then
    echo "Qt's Wayland platform plugin (qt6-wayland) is not installed: skipped"
    exit 77
fi

runtime=$(mktemp -d "${TMPDIR:-/tmp}/quorlane-wayland.XXXXXX") || exit 1
chmod 700 "$runtime"
socket="quorlane-$(basename "$test_program")-$$"
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" --use-pixman --idle-time=0 \
    >"$runtime/weston.log" 2>&1 &
weston_pid=$!
stop_weston() {
    kill "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
    rm -rf "$runtime"
}
trap stop_weston EXIT

# Ready once it listens on its socket; gone means it failed to start.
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

# Qt's Wayland text-input context reads the seat's text input without checking that there is a
# seat: with none, every call into it (a click or key release in a line edit or text pane asks it
# to show the input panel) dereferences a null pointer. The compose context, Qt's default on X,
# serves the keys QTest sends instead.
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose "$@"
