#!/usr/bin/env bash
# How hard each room of a dungeon is for the playtest bot, a careful player: plays N seeds with
# the bot's trace and prints, per room, the games that entered it, those that died in it (and
# that share), and the mean level and hit points the hero entered it with.
#   bench/room-deaths.sh [BUILD_DIR] [DUNGEON] [SEEDS]   (default: build, the shipped one, 200)
# The level is read off the hero's maximum hit points on entry (10; 15..16; 22..27; more).
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:-$HERE/../build}" && pwd)
DUNGEON=$(realpath "${2:-$HERE/../assets/dungeon.json}")
SEEDS=${3:-200}
cd "$BUILD"
xvfb-run -a ./valdrune-bot --dungeon "$DUNGEON" --seeds "$SEEDS" --trace 1 2>&1 | python3 -c '
import re, sys
trace = re.compile(r"^\s*\d+ room\s+(\d+) \(\d+, \d+\) hp (\d+)/(\d+)")
ending = re.compile(r"^seed \d+: (\w+) .* room (\d+)$")
def level(most):
    return 1 if most <= 10 else 2 if most <= 16 else 3 if most <= 27 else 4
entered, died, levels, points = {}, {}, {}, {}
games = won = 0
seen = set(); last = None
for line in sys.stdin:
    m = trace.match(line)
    if m:
        room, hp, most = int(m.group(1)), int(m.group(2)), int(m.group(3))
        if room != last and room not in seen:
            seen.add(room)
            entered[room] = entered.get(room, 0) + 1
            levels.setdefault(room, []).append(level(most))
            points.setdefault(room, []).append(hp)
        last = room
        continue
    m = ending.match(line)
    if m:
        games += 1
        if m.group(1) == "won":
            won += 1
        elif m.group(1) == "died":
            died[int(m.group(2))] = died.get(int(m.group(2)), 0) + 1
        seen = set(); last = None
print("room  entered  died  share  level   hp")
for room in sorted(entered):
    n, d = entered[room], died.get(room, 0)
    print("%4d  %7d  %4d  %4.0f%%  %5.2f  %4.1f" % (room, n, d, 100.0 * d / n,
          sum(levels[room]) / n, sum(points[room]) / n))
print("won %d of %d games" % (won, games))
'
