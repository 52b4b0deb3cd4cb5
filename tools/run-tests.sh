#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# Runs every test through CTest. The GUI tests need an X server for their real-window cases:
# without a display one is started here (Xvfb) and stopped afterwards.
# CTEST_PARALLEL_LEVEL=N runs N tests at a time (default: one per core). When a test fails, the
# sanitizer report behind it, if any, is named from the report's text (tools/sanitizer-reports.py).
set -euo pipefail
build=${1:-build}
tools=$(dirname "$0")

. "$tools/x-display.sh"

results="$build/Testing/results.xml"
status=0
ctest --test-dir "$build" --output-on-failure --output-junit "$(realpath -m "$results")" \
  -j "${CTEST_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}" || status=$?
if [ "$status" -ne 0 ] && [ -f "$results" ] && command -v python3 >/dev/null; then
  python3 "$tools/sanitizer-reports.py" "$results"
fi
exit "$status"
