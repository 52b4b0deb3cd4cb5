#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# Runs a GUI test on an X server of its own (Xvfb), so that X tests run side by side and none of
# them sees another's windows, input focus or selections; the server goes when the test ends.
# Without Xvfb the test runs on the display DISPLAY names; with neither it fails: the set-up
# installs Xvfb, so a test that cannot run here is a broken set-up, not one to skip.
# -terminate: the server ends when its last client does, so a test killed outright (a CTest
# timeout) takes its server with it.
if command -v Xvfb >/dev/null 2>&1; then
    unset DISPLAY
    XVFB_ARGS=-terminate
fi
. "$(dirname "$0")/../../tools/x-display.sh"
if [ -z "${DISPLAY:-}" ]; then
    echo "no X display: Xvfb (Debian: xvfb, which tools/install-deps.sh installs) did not start and DISPLAY is not set"
    exit 1
fi
"$@"
