#!/usr/bin/env bash
# Builds Valdrune and every tool the README names (installing what the build needs) and starts
# the game; on a machine without a display, in a virtual screen that it installs too.
set -euo pipefail
cd "$(dirname "$0")"
if [ -n "${DISPLAY:-}" ]; then
    scripts/deps.sh
else
    scripts/deps.sh headless
fi
scripts/configure.sh play build
cmake --build build -j "$(nproc)"
cd build
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a ./valdrune
fi
exec ./valdrune
