#!/usr/bin/env bash
# Runs every test through CTest. The GUI tests need an X server for their real-window cases:
# without a display one is started here (Xvfb) and stopped afterwards.
set -euo pipefail
build=${1:-build}

. "$(dirname "$0")/x-display.sh"

ctest --test-dir "$build" --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
