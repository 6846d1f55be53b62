#!/usr/bin/env bash
# Runs the whole suite of a built folder the way the README's test command does: on a virtual
# display with silent sound, failing when any test fails or when it finds no tests at all.
#     scripts/run-tests.sh BUILD [CTEST OPTIONS...]
set -euo pipefail
build=${1:?usage: scripts/run-tests.sh BUILD [CTEST OPTIONS...]}
shift
export ALSOFT_DRIVERS=null LP_NUM_THREADS=1
exec "$(dirname "$0")/own-display.sh" \
    ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)" "$@"
