#!/usr/bin/env bash
# Builds Valdrune and every tool the README names (installing what the build needs) and starts
# the game; on a machine without a display, in a virtual screen that it installs too. The
# compiler's output goes to build/build.log, shown when the build fails (or as it goes with
# VALDRUNE_VERBOSE=1).
set -euo pipefail
cd "$(dirname "$0")"
if [ -n "${DISPLAY:-}" ]; then
    scripts/deps.sh
else
    scripts/deps.sh headless
fi
scripts/configure.sh play build
if [ "${VALDRUNE_VERBOSE:-}" = 1 ]; then
    cmake --build build -j "$(nproc)"
else
    echo "Building in build/ (a few minutes the first time; the output goes to build/build.log)"
    if ! cmake --build build -j "$(nproc)" >build/build.log 2>&1; then
        tail -n 40 build/build.log >&2
        echo "The build failed: its last lines are above, all of it in build/build.log" >&2
        exit 1
    fi
    grep -E 'warning:' build/build.log >&2 || true
fi
cd build
echo "Built in $PWD: the game valdrune, its tools and data.pak (cd build && ./valdrune starts it)."
echo "Also: ./test.sh runs every test; the README's \"Making your own dungeon\" shows how to check"
echo "a dungeon and watch it in the game while you edit it."
if [ -z "${DISPLAY:-}" ]; then
    echo "No display here: the game runs on a virtual screen, with no window to see, until you"
    echo "stop it with Ctrl+C. Run ./play.sh where there is a screen to play it."
    exec xvfb-run -a ./valdrune
fi
echo "Starting the game; Exit in its menu ends it."
exec ./valdrune
