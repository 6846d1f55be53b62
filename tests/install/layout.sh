#!/usr/bin/env bash
# Checks what a staged install holds: the launcher and tools on the PATH, the game and its data
# out of the way, and the desktop files, with every icon a pixel-exact enlargement of the game's.
#     layout.sh BUILD STAGED_PREFIX
set -euo pipefail
build=$1 top=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

for program in games/valdrune games/valdrune-pack games/valdrune-check libexec/valdrune/valdrune; do
    [ -f "$top/$program" ] && [ -x "$top/$program" ] || fail "$program is missing or not executable"
done
# The sound module sits in the private library folder the game looks in, and nowhere else.
modules=$(cd "$top" && find . -name valdrune-sound.so)
[ "$modules" = "./lib/$(gcc -print-multiarch)/valdrune/valdrune-sound.so" ] ||
    fail "the sound module is not (only) in lib/<triplet>/valdrune: ${modules:-nowhere}"
cmp -- "$build/data.pak" "$top/share/valdrune/data.pak" || fail "installed data.pak differs"
[ -f "$top/share/applications/valdrune.desktop" ] || fail "desktop entry missing"
[ -f "$top/share/metainfo/org.valdrune.valdrune.metainfo.xml" ] || fail "metainfo missing"
# The example to start a dungeon from is the shipped one, and the installed checker finds it sound.
example=$top/share/doc/valdrune/examples/dungeon.json
cmp -- "$(dirname "$0")/../../assets/dungeon.json" "$example" || fail "the example dungeon differs"
"$top/games/valdrune-check" "$example" >/dev/null || fail "the installed checker refuses the example"

game_icon=$build/assets-out/valdrune.png
expected=$(mktemp --suffix=.png)
trap 'rm -f -- "$expected"' EXIT
for size in 32 64 128 256; do
    icon=$top/share/icons/hicolor/${size}x${size}/apps/valdrune.png
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "$icon is not ${size}x${size}"
    # Box scaling by a whole factor repeats each pixel, which is what the icon must be.
    convert "$game_icon" -scale "${size}x${size}" "png32:$expected"
    differing=$(compare -metric AE "$icon" "$expected" null: 2>&1) || true
    [ "$differing" = 0 ] || fail "${size}x${size} icon is not the game icon enlarged ($differing pixels differ)"
done
echo "install layout ok"
