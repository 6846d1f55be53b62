#!/usr/bin/env bash
# Records again the bot's runs that the test suite replays: a won game, a death, a game left with
# Escape and two games won in one run, each a whole run of the real game from the menu to "Exit".
#   tests/replays/record.sh [BUILD_DIR]     (default: build)
# Needed after any change to the game's logic or to assets/dungeon.json, which the replays then
# refuse or tell apart. The recordings made by hand (hand-*.vdr) are kept.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:-$HERE/../../build}" && pwd)
cd "$BUILD"
rm -f "$HERE"/won-seed-*.vdr "$HERE"/died-seed-*.vdr "$HERE"/left-seed-*.vdr
export LP_NUM_THREADS=1 ALSOFT_DRIVERS=null
bot() { "$HERE/../../scripts/own-display.sh" ./valdrune-bot --record "$HERE" "$@"; }
bot --first 1 --seeds 1                      # the bot wins
# it stands still in the first room with an enemy after 2700 steps (the wine cellar's
# skeletons: no slime of the keep gets through the gatehouse's armour)
bot --first 3 --seeds 1 --idle-after 2700
bot --first 4 --seeds 1 --escape-after 1500  # it gives up after 1500 play steps
bot --first 2 --seeds 1 --games 2            # two games, named after the second
