#!/usr/bin/env bash
# The game needs none of the audio libraries to start: they come with the sound module, which
# needs them all.
#     links.sh GAME MODULE
set -euo pipefail
game=$1 module=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
audio='libsfml-audio|libopenal|libFLAC|libvorbis|libogg'

needed=$(readelf -d "$game" | grep NEEDED) || fail "readelf found nothing needed by $game"
! grep -E "$audio" <<<"$needed" || fail "the game links an audio library itself"
loaded=$(ldd "$game")
! grep -E "$audio" <<<"$loaded" || fail "the game loads an audio library at start"
# grep reads all of ldd's output: with -q it would stop at the match and, under pipefail, the
# pipe closed on ldd would fail the check now and then.
ldd "$module" | grep libsfml-audio >/dev/null ||
    fail "the sound module does not link the audio library"
if ldd "$module" | grep 'not found'; then fail "the sound module misses a library"; fi
echo "the game starts without the audio libraries; the sound module has them"
