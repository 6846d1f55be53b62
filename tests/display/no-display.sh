#!/usr/bin/env bash
# Starts the game from its build folder (every asset at hand) where no X display answers, and
# expects a clean refusal: the start-up failure message on standard output, the one reason line on
# standard error and nothing else, status 1, no signal, within 5 seconds.
#     no-display.sh BUILD CASE      CASE: unset | absent-server
set -euo pipefail
build=$1 case=$2
fail() { echo "FAIL ($case): $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

case $case in
unset)
    display=() ;;
absent-server)
    # A display number with neither a socket nor a lock file has no server behind it.
    number=
    for n in $(seq 400 999); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
            number=$n
            break
        fi
    done
    [ -n "$number" ] || fail "no free display number"
    display=(DISPLAY=":$number") ;;
*)
    fail "unknown case" ;;
esac

# A sound driver that does not exist makes the sound library complain loudly if the game got as
# far as opening a sound device.
status=0
(cd "$build" && exec env -u DISPLAY "${display[@]}" ALSOFT_DRIVERS=no-such-driver \
    timeout -s KILL 5 ./valdrune >"$work/out" 2>"$work/err") || status=$?

[ "$status" -ne 137 ] || fail "still running after 5 seconds"
[ "$status" -le 128 ] || fail "ended by signal $((status - 128))"
[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
[ "$(cat "$work/out")" = "Failed to initialize the game" ] ||
    fail "standard output was: $(cat "$work/out")"
[ "$(cat "$work/err")" = "no X display: set DISPLAY, or run under xvfb-run" ] ||
    fail "standard error was: $(head -c 2000 "$work/err")"
echo "refused cleanly ($case)"
