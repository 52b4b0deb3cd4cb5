#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# Runs every benchmark the build produced (executables named bench_* under BUILD/bench) one after
# another, never in parallel, since they time themselves. Benchmarks judge their own output and
# only fail when what they measured was wrong; timings never fail the run. Each benchmark prints a
# "target ...: met|MISSED" line per figure that has a target (bench/support/bench_target.h); the
# summary at the end lists them all, the missed ones first.
# Without a display an X server (Xvfb) is started for the GUI benchmarks and stopped afterwards.
set -euo pipefail
build=${1:-build}

if [ ! -d "$build/bench" ]; then
  echo "run-bench: no $build/bench; configure with QUORLANE_BUILD_BENCH=ON and build first" >&2
  exit 2
fi

build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
case "$build_type" in
  Release|RelWithDebInfo|MinSizeRel) ;;
  *) echo "run-bench: warning: build type is '${build_type:-none}'; figures from an unoptimised build mean little" >&2 ;;
esac

mapfile -t benches < <(find "$build/bench" -path '*/CMakeFiles' -prune -o \
  -type f -name 'bench_*' -executable -print | LC_ALL=C sort)
if [ ${#benches[@]} -eq 0 ]; then
  echo "run-bench: no bench_* executables under $build/bench" >&2
  exit 2
fi

. "$(dirname "$0")/x-display.sh"

failed=()
targets=$(mktemp)
output=$(mktemp)
trap 'rm -f "$targets" "$output"; stop_virtual_display' EXIT
for b in "${benches[@]}"; do
  name=${b#"$build"/}
  echo "=== $name ==="
  rc=0
  "$b" | tee "$output" || rc=${PIPESTATUS[0]}
  sed -n "s|^target |$name: |p" "$output" >>"$targets"
  if [ "$rc" -ne 0 ]; then
    echo "run-bench: $name exited with $rc" >&2
    failed+=("$name")
  fi
  echo
done

met=$(grep -c ': met$' "$targets" || true)
missed=$(grep -c ': MISSED$' "$targets" || true)
echo "=== targets: $met met, $missed missed ==="
grep ': MISSED$' "$targets" | sed 's/: MISSED$//; s/^/  MISSED  /' || true
grep ': met$' "$targets" | sed 's/: met$//; s/^/  met     /' || true
echo

if [ ${#failed[@]} -gt 0 ]; then
  echo "run-bench: failed: ${failed[*]}" >&2
  exit 1
fi
echo "run-bench: ${#benches[@]} benchmark(s) ran"
