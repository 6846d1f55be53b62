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
