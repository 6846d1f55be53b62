#!/usr/bin/env bash
# Builds Valdrune with its tests (installing what they need) and runs the whole suite under a
# virtual display with silent sound. A run that finds no tests fails.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
scripts/configure.sh test build
cmake --build build -j "$(nproc)"
scripts/run-tests.sh build
