#!/usr/bin/env bash
# Configures a build folder for what the caller is about to do, every time, so that one script
# never inherits another's choices: "play" builds the game and its tools only, "test" also the
# test suite and the benchmarks, "sanitize" the test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer (in a folder of its own: the flags reach every target).
#     scripts/configure.sh play|test|sanitize [BUILD]     (BUILD defaults to build/)
set -euo pipefail
mode=${1:-} build=${2:-build}
case $mode in
play) parts=(-DVALDRUNE_TESTS=OFF -DVALDRUNE_BENCH=OFF -DVALDRUNE_SANITIZE=OFF) ;;
test) parts=(-DVALDRUNE_TESTS=ON -DVALDRUNE_BENCH=ON -DVALDRUNE_SANITIZE=OFF) ;;
sanitize) parts=(-DVALDRUNE_TESTS=ON -DVALDRUNE_BENCH=OFF -DVALDRUNE_SANITIZE=ON) ;;
*)
    echo "usage: scripts/configure.sh play|test|sanitize [BUILD]" >&2
    exit 2 ;;
esac
cmake -S "$(dirname "$0")/.." -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${parts[@]}" >/dev/null
