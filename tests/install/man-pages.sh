#!/usr/bin/env bash
# Renders every installed manual page with man's own warnings on, as lintian does: any remark
# fails. Each page must be compressed, name every other page under SEE ALSO, and the tools' pages
# must name every option and command their usage lists.
#     man-pages.sh STAGED_PREFIX
set -euo pipefail
top=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
all_pages="valdrune.6 valdrune-check.6 valdrune-pack.6 valdrune-dungeon.5"

for file in $all_pages; do
    name=${file%.*} number=${file##*.}
    page=$top/share/man/man$number/$file.gz
    [ -f "$page" ] || fail "no manual page $file.gz"
    gzip -t "$page" || fail "$file.gz is not gzip"
    remarks=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || fail "man failed on $file.gz"
    [ -z "$remarks" ] || fail "man warns on $file.gz: $remarks"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null)
    # A file format has no exit status.
    sections=(NAME SYNOPSIS DESCRIPTION FILES 'SEE ALSO')
    [ "$number" = 5 ] || sections+=('EXIT STATUS')
    for section in "${sections[@]}"; do
        grep -q "^$section" <<<"$text" || fail "$file has no $section section"
    done
    see_also=$(sed -n '/^SEE ALSO/,/^[A-Z]/p' <<<"$text")
    for other in $all_pages; do
        [ "$other" = "$file" ] || grep -qF "${other%.*}(${other##*.})" <<<"$see_also" ||
            fail "$file does not name ${other%.*}(${other##*.}) under SEE ALSO"
    done
    if [ "$number" = 6 ] && [ "$name" != valdrune ]; then
        # The usage lists the options (--render) and commands (create, list) a page must cover.
        usage=$("$top/games/$name" 2>&1 >/dev/null || true)
        words=$(grep -oE -- '--[a-z]+' <<<"$usage" || true
                grep -oE "$name [a-z]+" <<<"$usage" | cut -d' ' -f2 || true)
        [ -n "$words" ] || fail "no options found in the usage of $name"
        for word in $words; do
            grep -qE -- "(^| )$word( |$)" <<<"$text" || fail "$name.6 does not mention $word"
        done
    fi
done
echo "manual pages render without warnings"
