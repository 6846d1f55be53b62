#!/usr/bin/env bash
# Builds Valdrune (installing what the build needs) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVALDRUNE_TESTS=OFF -DVALDRUNE_BENCH=OFF >/dev/null
cmake --build build --target valdrune data_pak -j "$(nproc)"
cd build && exec ./valdrune
