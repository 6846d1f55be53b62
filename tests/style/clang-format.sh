#!/usr/bin/env bash
# Every C++ source of the tree is as clang-format leaves it, so that a change never hides inside
# a reformat and nobody's editor fights another's.
#     clang-format.sh SOURCE_DIR
set -euo pipefail
cd "$1"
# Every folder of the tree but git's, the fuzz corpus (inputs, not sources) and build folders
# (any folder with a CMakeCache.txt, or CMake's own while one is being configured), so a new
# folder of sources is covered without a word here.
mapfile -d '' files < <(find . \( -name .git -o -name CMakeFiles -o -path ./tests/fuzz/corpus \) -prune -o \
    -type d -exec test -e '{}/CMakeCache.txt' \; -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
[ ${#files[@]} -gt 0 ] || { echo "no sources found in $1" >&2; exit 1; }
clang-format --dry-run --Werror "${files[@]}"
