#!/usr/bin/env bash
# Figures for recordings: the size of a run of about fifteen minutes played by the bot (14 games
# from the menu, each won), and how much faster than the recorded time --verify replays it.
#   bench/replay-figures.sh [BUILD_DIR]     (default: build; needs xvfb-run, through scripts/own-display.sh)
# Each run starts from the same state: a fresh process, the same seed, the shipped data.pak.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$root/build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
cd "$BUILD"
export ALSOFT_DRIVERS=null LP_NUM_THREADS=1
x() { "$root/scripts/own-display.sh" "$@"; }

x ./valdrune-bot --record "$work" --first 5 --seeds 1 --games 14 >/dev/null 2>&1
file=$(ls "$work"/*.vdr)
steps=$(awk '/^end / { print $2 }' "$file")
bytes=$(stat -c %s "$file")
runs=$(grep -c '^[0-9]' "$file")
echo "recording: $steps steps ($(awk -v s="$steps" 'BEGIN { printf "%.1f", s / 80 / 60 }') minutes of play), $runs runs, $bytes bytes"
echo "per minute of play: $(awk -v b="$bytes" -v s="$steps" 'BEGIN { printf "%.0f", b / (s / 80 / 60) }') bytes"

# CPU of every thread of the verifying game (Mesa's included, and the X server's), against the
# recorded play time.
TIMEFORMAT='%U %S'
for round in 1 2 3; do
    cpu=$( { time x ./valdrune --replay "$file" --verify >/dev/null 2>&1; } 2>&1 | tail -1)
    seconds=$(echo "$cpu" | awk '{ printf "%.2f", $1 + $2 }')
    echo "verify round $round: $seconds s of CPU for $(awk -v s="$steps" 'BEGIN { printf "%.0f", s / 80 }') s of play, ratio $(awk -v c="$seconds" -v s="$steps" 'BEGIN { printf "%.3f", c / (s / 80) }')"
done
