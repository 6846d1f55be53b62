#!/usr/bin/env bash
# Builds Valdrune with its tests (installing what they need) and runs the whole suite under a
# virtual display with silent sound. A run that finds no tests fails.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
scripts/configure.sh test build
cmake --build build -j "$(nproc)"
export ALSOFT_DRIVERS=null LP_NUM_THREADS=1
xvfb-run -a -s '-screen 0 1280x1024x24 -noreset' \
    ctest --test-dir build --output-on-failure --no-tests=error -j "$(nproc)"
