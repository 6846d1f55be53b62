#!/usr/bin/env bash
# Every C++ source of the tree is as clang-format leaves it, so that a change never hides inside
# a reformat and nobody's editor fights another's.
#     clang-format.sh SOURCE_DIR
set -euo pipefail
cd "$1"
mapfile -d '' files < <(find app data ui dungeon play screens tools tests bench \
    \( -name '*.cpp' -o -name '*.h' \) -not -path 'tests/fuzz/corpus/*' -print0 | sort -z)
[ ${#files[@]} -gt 0 ] || { echo "no sources found in $1" >&2; exit 1; }
clang-format --dry-run --Werror "${files[@]}"
