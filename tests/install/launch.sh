#!/usr/bin/env bash
# Starts the installed game through its launcher the way a desktop does: by name from the PATH,
# in some other working directory, on a display of its own. Passes when the menu window
# appears, the menu's sounds play through the installed sound module, and choosing "Exit" ends
# the game with status 0, having written nothing.
#     launch.sh STAGED_PREFIX
set -euo pipefail
top=$(cd -- "$1" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/valdrune launch.XXXXXX")
xvfb_pid= game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf -- "$work"
}
trap cleanup EXIT

# A display of our own, so that keys typed here reach no other test's window. Xvfb picks a free
# display number itself and reports it. Without -noreset it resets whenever its last client
# leaves, and the game, whose display check connects and leaves first, could meet a server
# that is starting over.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb reported no display"
export DISPLAY=":$(head -n1 "$work/display")"

# The launcher must not depend on the caller's PATH or CDPATH: a broken readlink comes first on
# the PATH, and the launcher is reached through a symbolic link, as from ~/bin.
mkdir "$work/bin" "$work/cwd"
printf '#!/bin/sh\necho /nowhere\n' >"$work/bin/readlink"
chmod +x "$work/bin/readlink"
ln -s "$top/games/valdrune" "$work/bin/valdrune"
export PATH="$work/bin:$PATH" CDPATH="$work"
# The audio library mixes into a file instead of a device: the file exists once the sound module
# has opened it.
printf '[general]\ndrivers=wave\n[wave]\nfile=%s\n' "$work/mix.wav" >"$work/alsoft.conf"
unset ALSOFT_DRIVERS
export ALSOFT_CONF="$work/alsoft.conf" LP_NUM_THREADS=1

find "$top" | sort >"$work/tree.before"
cd "$work/cwd"
valdrune >"$work/game.out" 2>&1 &
game_pid=$!

# Polled rather than waited for, so that a game failing to start is reported at once.
window=
for _ in $(seq 300); do
    window=$(xdotool search --name '^Valdrune$' 2>/dev/null | head -n1) || true
    [ -n "$window" ] && break
    kill -0 "$game_pid" 2>/dev/null ||
        { cat "$work/game.out" >&2; fail "the game ended before showing its window"; }
    sleep 0.1
done
[ -n "$window" ] || fail "no window titled Valdrune appeared"
xdotool windowmove "$window" 0 0
xdotool mousemove 100 100
xdotool windowfocus --sync "$window"
sleep 0.5

# Held long enough for a frame to see each key, released long enough for the menu to unlock.
press() {
    xdotool keydown "$1"
    sleep 0.25
    xdotool keyup "$1"
    sleep 0.25
}
press Down
press Down
press Down
press Return

for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end after Exit was chosen"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || { cat "$work/game.out" >&2; fail "the game ended with status $status"; }
! grep -q 'No sound device' "$work/game.out" || fail "the installed game found no sound module"
mixed=$(stat -c %s -- "$work/mix.wav" 2>/dev/null) || fail "the menu's sounds opened no audio device"
[ "$mixed" -gt 44 ] || fail "the audio device mixed nothing ($mixed bytes)"
[ -z "$(ls -A "$work/cwd")" ] || fail "the game wrote into its caller's working directory"
find "$top" | sort | cmp -s - "$work/tree.before" || fail "the game wrote into its install tree"
echo "launcher ok"
