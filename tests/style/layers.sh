#!/usr/bin/env bash
# Every source includes only headers of its own layer and the layers below it: the media
# (data/, ui/), the dungeon on it, the checks on the dungeon, the game (app/, play/, screens/) on
# top; the plain tools stand on what they use and nothing of the game.
#     layers.sh SOURCE_DIR
set -euo pipefail
cd "$1"
# folder: the folders its quoted includes may name
rules=(
    "data: data"
    "ui: data ui"
    "dungeon: data ui dungeon"
    "checks: data ui dungeon checks"
    "tools/check: data ui dungeon checks tools/check"
    "tools/art: data ui tools/art"
    "tools/pack: data tools/pack"
    "tools/icon: data"
)
faults=0
for rule in "${rules[@]}"; do
    folder=${rule%%:*}
    read -r -a allowed <<<"${rule#*:}"
    while IFS=: read -r file line include; do
        header=$(sed 's/^#include "\(.*\)".*/\1/' <<<"$include")
        ok=false
        for prefix in "${allowed[@]}"; do
            [[ $header == "$prefix"/* ]] && ok=true
        done
        if ! $ok; then
            echo "$file:$line: includes $header, outside what $folder/ stands on (${allowed[*]:-nothing of ours})" >&2
            faults=$((faults + 1))
        fi
    done < <(grep -Hn '^#include "' "$folder"/*.cpp "$folder"/*.h 2>/dev/null || true)
done
[ "$faults" -eq 0 ] || exit 1
echo "every include stays within its layer"
