#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# Leak check of a whole session: the monkey (tests/monkey) adds, edits, deletes and processes on
# the real windows, then the program ends as it does for a user; valgrind's memcheck must find no
# definitely lost block and no memory error. The session is seeded, so a failure repeats.
#
#   tools/leak-check.sh [build-dir]      (make leak-check)
#   LEAK_CHECK_EVENTS=N LEAK_CHECK_SEED=N to change the session
#
# The same session runs under LeakSanitizer in `make test-asan` (the monkey test, like every other
# test, ends with LSan's leak check there); this run is the second opinion of another tool.
set -euo pipefail
build=${1:-build}
events=${LEAK_CHECK_EVENTS:-2000}
seed=${LEAK_CHECK_SEED:-20240611}
monkey="$build/tests/monkey/quorlane_monkey"

if ! command -v valgrind >/dev/null; then
  echo "leak-check: installing valgrind"
  if [ "$(id -u)" -eq 0 ]; then sudo=; else sudo=sudo; fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends valgrind
fi
if [ ! -x "$monkey" ]; then
  echo "leak-check: $monkey is missing; build first (make build)" >&2
  exit 1
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
echo "leak-check: $events monkey events, seed $seed, under valgrind (a few minutes)"
status=0
QT_QPA_PLATFORM=offscreen LC_ALL=C valgrind --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --error-exitcode=99 --num-callers=40 \
  "$monkey" --seed "$seed" --events "$events" >"$log" 2>&1 || status=$?

grep -E '^monkey: [0-9]+ events, [0-9]+ input|definitely lost|ERROR SUMMARY' "$log" || true
if [ "$status" -ne 0 ]; then
  echo "leak-check: FAILED (status $status); valgrind's report:" >&2
  grep -E '^==[0-9]+==' "$log" | tail -n 200 >&2
  grep -A30 'monkey FAILED' "$log" >&2 || true
  exit 1
fi
echo "leak-check: no definite leak, no memory error"
