#!/usr/bin/env bash
# The real game on a machine without a sound device (OpenAL told to use a driver that does not
# exist): it must start, show the menu and take keys, and say at most one line about sound.
#   no-sound.sh    (working directory: the build folder)
set -uo pipefail

CASE=no-sound
HERE=$(cd "$(dirname "$0")" && pwd)
OUT="e2e-shots/$CASE"
rm -rf "$OUT"
mkdir -p "$OUT"
# shellcheck source=lib.sh
source "$HERE/lib.sh"
trap e2e_cleanup EXIT
trap 'exit 1' TERM INT
start_watchdog
export LP_NUM_THREADS=1 ALSOFT_DRIVERS=no-such-sound-driver

for needed in ./valdrune "$PROBE" "$ART/band.png" "$ART/title.png"; do
    [ -e "$needed" ] || fail "missing $needed (run from the build folder after a full build)"
done
start_display

menu_on() {
    shows_picture title.png 0.6 || return 1
    probe band "$SHOT" "$ART/band.png" && [ "$(said selected)" = "$1" ]
}

launch
wait_for menu "the main menu with the band on \"Start Game\"" menu_on 0
# A selection plays a sound, which must not complain either.
press_until Down down "the band on \"Window Mode\" after Down" menu_on 1
press_until Up up "the band back on \"Start Game\" after Up" menu_on 0

about_sound=$(grep -ciE 'sound|audio|openal|alsa|AL lib|AL_' "$OUT/game.out")
[ "$about_sound" -le 1 ] || fail "$about_sound lines about sound, at most one was wanted"
echo "PASS: $CASE"
