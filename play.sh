#!/usr/bin/env bash
# Builds Valdrune (installing what the build needs) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/configure.sh play build
cmake --build build --target valdrune data_pak -j "$(nproc)"
cd build && exec ./valdrune
