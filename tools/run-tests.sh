#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# Runs every test through CTest. Each test that needs an X server or a Wayland compositor starts
# its own (tests/forms/run_on_x11.sh, run_on_wayland.sh, the end-to-end desktop), so tests run side
# by side and none depends on the caller's display.
# CTEST_PARALLEL_LEVEL=N runs N tests at a time (default: two more than the cores, as the GUI
# tests and journeys spend much of their time waiting for a display or a program). When a test
# fails, the sanitizer report behind it, if any, is named from the report's text
# (tools/sanitizer-reports.py).
set -euo pipefail
build=${1:-build}
tools=$(dirname "$0")

results="$build/Testing/results.xml"
status=0
ctest --test-dir "$build" --output-on-failure --output-junit "$(realpath -m "$results")" \
  -j "${CTEST_PARALLEL_LEVEL:-$(( $(nproc 2>/dev/null || echo 2) + 2 ))}" || status=$?
if [ "$status" -ne 0 ] && [ -f "$results" ] && command -v python3 >/dev/null; then
  python3 "$tools/sanitizer-reports.py" "$results"
fi
exit "$status"
