#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# Runs a GUI test on the X server named by DISPLAY; exits 77 (skipped) when there is none.
if [ -z "${DISPLAY:-}" ]; then
    echo "no X display: skipped"
    exit 77
fi
exec "$@"
