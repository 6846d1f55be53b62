#!/usr/bin/env bash
# End-to-end cases of the real game: one case per run, in its own X server, driven by key presses
# and judged on shots of the window.
#   run.sh CASE    (working directory: the build folder)
# Cases: menu no-sound down-up credits window-mode first-room step-right escape exit
# fullscreen-option pause record-by-hand room-watch
set -uo pipefail

CASE=${1:?usage: run.sh CASE}
HERE=$(cd "$(dirname "$0")" && pwd)
OUT="e2e-shots/$CASE"
rm -rf "$OUT"
mkdir -p "$OUT"
# shellcheck source=lib.sh
source "$HERE/lib.sh"
trap e2e_cleanup EXIT
trap 'exit 1' TERM INT
start_watchdog
export LP_NUM_THREADS=1 ALSOFT_DRIVERS=null

for needed in ./valdrune "$PROBE" "$ART/band.png" "$ART/title.png" "$ART/intro.png" "$ART/sprites.png"; do
    [ -e "$needed" ] || fail "missing $needed (run from the build folder after a full build)"
done
start_display

# --- Facts about the current shot -------------------------------------------------------------

# The title picture with the band behind entry K.
menu_on() {
    shows_picture title.png 0.6 || return 1
    probe band "$SHOT" "$ART/band.png" && [ "$(said selected)" = "$1" ]
}

# The credits: the title picture, no band, and red lines where the menu entries were.
credits_shown() {
    shows_picture title.png 0.6 || return 1
    probe band "$SHOT" "$ART/band.png"
    [ "$(said selected)" = -1 ] || return 1
    probe colour "$SHOT" 0 78 255 161 205 0 0 && [ "$(said count)" -ge 100 ]
}

intro_shown() { shows_picture intro.png 0.8; }

# The hero sprite with FACING at the logical point (X, Y).
hero_at() {
    probe hero "$SHOT" "$ART/sprites.png" &&
        [ "$(said facing)" = "$1" ] && [ "$(said x)" = "$2" ] && [ "$(said y)" = "$3" ]
}

# The width of the highlighted entry's text is WIDTH (logical pixels), or lies within MIN..MAX.
entry_text_width() {
    probe bandtext "$SHOT" "$ART/band.png" "$1" || return 1
    local width
    width=$(said width)
    [ "$width" -ge "$2" ] && [ "$width" -le "${3:-$2}" ]
}

# Whether the window is shown full screen: the game's full-screen window bypasses the (absent)
# window manager, a plain window does not.
override_redirect() {
    xwininfo -id "$WID" 2>/dev/null | awk -F': *' '/Override Redirect State/ { print $2 }'
}
window_mode_is() {
    find_window
    [ "$(override_redirect)" = "$1" ]
}

# What changed from the shot BASE.png is the "Paused" banner on its panel over the middle of the
# room, and nothing else.
BANNER_LEFT=100 BANNER_RIGHT=156 BANNER_TOP=84 BANNER_BOTTOM=104
banner_over() {
    probe diff "$OUT/$1.png" "$SHOT" || return 1
    [ "$(said left)" -ge "$BANNER_LEFT" ] && [ "$(said right)" -le "$BANNER_RIGHT" ] &&
        [ "$(said top)" -ge "$BANNER_TOP" ] && [ "$(said bottom)" -le "$BANNER_BOTTOM" ]
}
# The current shot shows what the shot BASE.png showed.
looks_like() { ! probe diff "$OUT/$1.png" "$SHOT"; }

# --- Paths into the game ----------------------------------------------------------------------

to_menu() {
    launch "$@"
    wait_for menu "the main menu with the band on \"Start Game\"" menu_on 0
}

# Start cell (1, 0): the hero's sprite corner is (16 * (x - y) + 112, 8 * (x + y) + 12).
START_X=128
START_Y=20
to_first_room() {
    to_menu "$@"
    press_until Return intro "the intro picture" intro_shown
    # Leaving the intro takes a fresh press of fire; Z is fire as well.
    press_until z room "the hero facing down on the start cell (1, 0) of the first room" \
        hero_at 1 "$START_X" "$START_Y"
}

# A dungeon of two rooms of floor: the door over room 0's x + 1 edge leads to (X, Y) in room 1.
write_two_rooms() {
    local floor
    floor=$(printf '1,%.0s' $(seq 48))1
    printf '{"rooms": [\n{"w": 7, "h": 7, "data": [%s], "message": "Room zero",\n "links": [{"x": 6, "y": 3, "dir": 2, "type": 3, "target": {"room": 1, "x": %d, "y": %d}}]},\n{"w": 7, "h": 7, "data": [%s], "message": "Room one"}\n]}\n' \
        "$floor" "$1" "$2" "$floor" >"$3"
}

# --- Cases ------------------------------------------------------------------------------------

case "$CASE" in
menu)
    to_menu
    ;;
no-sound)
    # OpenAL told to use a driver that does not exist: the game starts, takes keys (a selection
    # plays a sound, which must not complain either) and says at most one line about sound.
    ALSOFT_DRIVERS=no-such-sound-driver to_menu
    press_until Down down "the band on \"Window Mode\" after Down" menu_on 1
    press_until Up up "the band back on \"Start Game\" after Up" menu_on 0
    about_sound=$(grep -ciE 'sound|audio|openal|alsa|AL lib|AL_' "$OUT/game.out")
    [ "$about_sound" -le 1 ] || fail "$about_sound lines about sound, at most one was wanted"
    ;;
down-up)
    to_menu
    press_until Down down "the band on \"Window Mode\" after Down" menu_on 1
    press_until Up up "the band back on \"Start Game\" after Up" menu_on 0
    # Up on the first entry does nothing: the selection does not wrap.
    press Up
    sleep 0.3
    shoot up-again
    menu_on 0 || fail "Up on \"Start Game\" moved the band ($(probe_said))"
    ;;
credits)
    to_menu
    press_until Down menu-window "the band on \"Window Mode\"" menu_on 1
    press_until Down menu-credits "the band on \"Credits\"" menu_on 2
    press_until Return credits "the credits" credits_shown
    press_until Escape back "the menu with the band still on \"Credits\" after Escape" menu_on 2
    press_until Return credits-again "the credits a second time" credits_shown
    press_until Return back-again "the menu again after fire" menu_on 2
    ;;
window-mode)
    to_menu
    press_until Down windowed "the band on \"Window Mode\"" menu_on 1
    [ "$(override_redirect)" = no ] || fail "the game did not start in a plain window"
    probe bandtext "$SHOT" "$ART/band.png" 1 || fail "no text over the band ($(probe_said))"
    windowed_width=$(said width)
    press_until Return fullscreen-window "a full-screen window" window_mode_is yes
    # "Fullscreen" has one glyph (6 pixels) fewer than "Window Mode".
    wait_for fullscreen "the menu full screen with the shorter \"Fullscreen\" label on the band" \
        entry_text_width 1 $((windowed_width - 8)) $((windowed_width - 4))
    menu_on 1 || fail "the band left \"Fullscreen\" ($(probe_said))"
    press_until Return plain-window "a plain window again" window_mode_is no
    wait_for windowed-again "the \"Window Mode\" label back on the band" \
        entry_text_width 1 "$windowed_width"
    menu_on 1 || fail "the band left \"Window Mode\" ($(probe_said))"
    ;;
first-room)
    to_first_room
    ;;
step-right)
    to_first_room
    # One column to the right: 16 logical pixels right and 8 down, 48 and 24 in the window.
    press_until Right right "the hero facing right one cell to the right (48 window pixels right, 24 down)" \
        hero_at 2 $((START_X + 48 / 3)) $((START_Y + 24 / 3))
    # Nothing but the hero changed: the difference lies within its old and new places.
    probe diff "$OUT/room.png" "$SHOT" || fail "the step changed nothing on the screen"
    [ "$(said left)" -ge "$START_X" ] && [ "$(said right)" -lt $((START_X + 16 + 32)) ] &&
        [ "$(said top)" -ge "$START_Y" ] && [ "$(said bottom)" -lt $((START_Y + 8 + 32)) ] ||
        fail "more than the hero changed with the step ($(probe_said))"
    ;;
escape)
    to_first_room
    press_until Escape menu-again "a fresh main menu with the band on \"Start Game\" after Escape" menu_on 0
    ;;
exit)
    to_menu
    for entry in 1 2 3; do
        press_until Down "down$entry" "the band on entry $entry" menu_on "$entry"
    done
    ended=
    for attempt in 1 2 3; do
        press Return
        exited_within 4 && ended=yes && break
        shoot still-running
        menu_on 3 || fail "the game neither ended nor stayed on \"Exit\" ($(probe_said))"
    done
    [ -n "$ended" ] || fail "\"Exit\" did not end the game"
    [ "$EXIT_STATUS" = 0 ] || fail "\"Exit\" ended the game with status $EXIT_STATUS"
    ;;
fullscreen-option)
    to_menu --fullscreen
    window_mode_is yes || fail "--fullscreen did not start a full-screen window"
    press_until Down entry "the band on the window-mode entry" menu_on 1
    probe bandtext "$SHOT" "$ART/band.png" 1 || fail "no text over the band ($(probe_said))"
    fullscreen_width=$(said width)
    press_until Return windowed "a plain window after choosing the entry" window_mode_is no
    # The entry names the mode the game runs in: "Window Mode" is one glyph longer.
    wait_for windowed-label "the longer \"Window Mode\" label on the band" \
        entry_text_width 1 $((fullscreen_width + 4)) $((fullscreen_width + 8))
    # Nothing a player could act on: a virtual screen's missing vertical sync, or another
    # full-screen mode than the window's.
    ! grep -E 'vertical sync|video mode' "$OUT/game.out" || fail "the game printed the lines above"
    ;;
pause)
    to_first_room
    press_until p paused "the \"Paused\" banner over the room" banner_over room
    # Nothing runs while paused: a second later the screen is the same.
    sleep 1
    shoot still-paused
    looks_like paused || fail "the screen changed while paused ($(probe_said))"
    press_until p resumed "the room without the banner after P again" looks_like room
    press_until p paused-again "the banner again" banner_over room
    press_until Escape menu-from-pause "the menu after Escape while paused" menu_on 0
    ;;
record-by-hand)
    # A game played with real key presses and recorded, then verified and replayed.
    to_first_room --seed 11 --record "$OUT/hand.vdr"
    press_until Right right "the hero facing right one cell to the right" \
        hero_at 2 $((START_X + 16)) $((START_Y + 8))
    press_until p paused "the \"Paused\" banner" banner_over right
    # Long enough for the replay below to be stopped well before its end.
    sleep 4
    press_until p resumed "the room again after P" looks_like right
    press_until Left left "the hero facing left back on the start cell" \
        hero_at 3 "$START_X" "$START_Y"
    press_until Escape menu-again "the menu after Escape" menu_on 0
    for entry in 1 2 3; do
        press_until Down "down$entry" "the band on entry $entry" menu_on "$entry"
    done
    press Return
    exited_within 10 || fail "\"Exit\" did not end the recorded game"
    [ "$EXIT_STATUS" = 0 ] || fail "the recorded game ended with status $EXIT_STATUS"
    [ -s "$OUT/hand.vdr" ] || fail "no recording was written"

    ./valdrune --replay "$OUT/hand.vdr" --verify >"$OUT/verify.out" 2>&1 ||
        fail "the recording did not verify: $(cat "$OUT/verify.out")"
    grep -q '^game left after .* room 0, level 1, hp 10/10' "$OUT/verify.out" ||
        fail "the verified replay printed no game left in room 0: $(cat "$OUT/verify.out")"

    # In the window the replay plays at the recorded pace; Escape held for a second stops it.
    recorded_ms=$(awk '/^end / { print int($2 * 12.5) }' "$OUT/hand.vdr")
    started_ms=$(date +%s%3N)
    launch --replay "$OUT/hand.vdr"
    xdotool keydown Escape
    exited_within 5 || fail "holding Escape did not stop the replay"
    xdotool keyup Escape
    [ "$EXIT_STATUS" = 0 ] || fail "the stopped replay ended with status $EXIT_STATUS"
    played_ms=$(($(date +%s%3N) - started_ms))
    [ "$played_ms" -lt $((recorded_ms - 2000)) ] ||
        fail "the replay ran ${played_ms} ms of its ${recorded_ms} instead of stopping"
    ;;
room-watch)
    # Started straight in room 1, then the file edited under the running game.
    write_two_rooms 2 4 "$OUT/mine.json"
    launch --dungeon "$OUT/mine.json" --room 1 --watch
    # Arrived through the door over the x + 1 edge: on its target cell, facing x + 1.
    wait_for room1 "the hero facing right on cell (2, 4) of room 1, past the menu and intro" \
        hero_at 2 $((16 * (2 - 4) + 112)) $((8 * (2 + 4) + 12))
    write_two_rooms 4 2 "$OUT/mine.json.new" && mv "$OUT/mine.json.new" "$OUT/mine.json"
    wait_for moved "the game started again with the hero on the edited arrival cell (4, 2)" \
        hero_at 2 $((16 * (4 - 2) + 112)) $((8 * (4 + 2) + 12))
    echo '{"rooms": [' >"$OUT/mine.json"
    try_for 3 refused grep -q 'the last good version goes on' "$OUT/game.out" ||
        fail "no reason for the broken edit on standard error: $(cat "$OUT/game.out")"
    shoot still-there
    hero_at 2 $((16 * (4 - 2) + 112)) $((8 * (4 + 2) + 12)) ||
        fail "the game did not go on after a broken edit ($(probe_said))"
    press_until Escape menu "the main menu after Escape" menu_on 0
    ;;
*)
    echo "unknown case $CASE" >&2
    exit 1
    ;;
esac
echo "PASS: $CASE"
