#!/usr/bin/env bash
# Renders every installed manual page with man's own warnings on, as lintian does: any remark
# fails. Each page must be compressed, and the tools' pages must name every option and command
# their usage lists.
#     man-pages.sh STAGED_PREFIX
set -euo pipefail
top=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
pages=$top/share/man/man6

for name in valdrune valdrune-check valdrune-pack; do
    page=$pages/$name.6.gz
    [ -f "$page" ] || fail "no manual page $name.6.gz"
    gzip -t "$page" || fail "$name.6.gz is not gzip"
    remarks=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || fail "man failed on $name.6.gz"
    [ -z "$remarks" ] || fail "man warns on $name.6.gz: $remarks"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null)
    for section in NAME SYNOPSIS DESCRIPTION FILES 'EXIT STATUS'; do
        grep -q "^$section" <<<"$text" || fail "$name.6 has no $section section"
    done
    if [ "$name" != valdrune ]; then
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
