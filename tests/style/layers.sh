#!/usr/bin/env bash
# Every source includes only headers of the folders its folder may include, as
# tests/style/layers.txt has them; every folder holding sources has a line there; and README.md's
# layering table shows the same lines.
#     layers.sh SOURCE_DIR
set -euo pipefail
cd "$1"
table=tests/style/layers.txt
declare -A allowed
while IFS= read -r line; do
    [[ -z $line || $line == \#* ]] && continue
    allowed[${line%%:*}]=${line#*: }
done <"$table"
faults=0
fault() {
    echo "$*" >&2
    faults=$((faults + 1))
}

# The folder a quoted include of a file in folder names: its own, the tree's or the tests'.
folderOf() {
    local folder=$1 header=$2
    if [[ $header != */* && -f $folder/$header ]]; then
        echo "$folder"
    elif [[ -f $header ]]; then
        dirname "$header"
    elif [[ -f tests/$header ]]; then
        dirname "tests/$header"
    fi
}

# Every folder holding a C++ source: in a git checkout the files it tracks or would (new ones
# included, build folders and whatever else it ignores left out), elsewhere every file.
sourceFolders() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h'
    else
        find . \( -path ./.git -o -path './build*' \) -prune -o \( -name '*.cpp' -o -name '*.h' \) \
            -print | sed 's|^\./||'
    fi | xargs -r -n1 dirname | sort -u
}

while IFS= read -r folder; do
    if [[ -z ${allowed[$folder]+set} ]]; then
        fault "$folder/: holds sources but has no line in $table"
        continue
    fi
    read -r -a mayInclude <<<"${allowed[$folder]}"
    while IFS=: read -r file line include; do
        header=$(sed 's/^#include "\(.*\)".*/\1/' <<<"$include")
        to=$(folderOf "$folder" "$header")
        ok=false
        for may in "${mayInclude[@]}"; do
            [[ $to == "$may" ]] && ok=true
        done
        if [[ -z $to ]]; then
            fault "$file:$line: includes $header, which is none of the tree's headers"
        elif ! $ok; then
            fault "$file:$line: includes $header from $to/, which $folder/ may not include (${mayInclude[*]})"
        fi
    done < <(grep -Hn '^#include "' "$folder"/*.cpp "$folder"/*.h 2>/dev/null || true)
done < <(sourceFolders)

# README.md's table, between its "table: layers" mark and the next blank line, row by row.
shown=$(sed -n '/<!-- table: layers -->/,/^$/p' README.md | grep '^| `' |
    sed 's/^| `\([^`]*\)\/` | \(.*\) |$/\1: \2/; s/`//g; s/, / /g' || true)
wanted=$(grep -v '^#' "$table" | grep -v '^$')
if [[ $shown != "$wanted" ]]; then
    fault "README.md's layers table is not $table:"
    diff <(echo "$wanted") <(echo "$shown") >&2 || true
fi
[ "$faults" -eq 0 ] || exit 1
echo "every include stays within what its folder may include"
