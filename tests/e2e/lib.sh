# Helpers for driving the real game in its own virtual X server: launch, find the window, press
# keys, take shots and wait for pixel facts. Sourced by run.sh; the working directory is the build
# folder (game, probe and data.pak side by side).

E2E_TIMEOUT=${E2E_TIMEOUT:-15} # seconds to wait for any one thing to show
PROBE=./valdrune-e2e-probe
ART=./assets-out
GAME_PID=
XVFB_PID=
WATCHDOG_PID=
WID=
SHOT=

# Kills what the script started should the script itself be killed (a test timeout): the pids
# are listed in $OUT/pids and a watcher outlives the script by at most a second.
start_watchdog() {
    local owner=$$
    (
        # Once the script is gone the watcher is handed to another parent.
        status=/proc/$BASHPID/status
        while [ "$(awk '/^PPid:/ { print $2 }' "$status")" = "$owner" ]; do
            sleep 1
        done
        [ -f "$OUT/pids" ] && kill $(cat "$OUT/pids") 2>/dev/null
    ) </dev/null >/dev/null 2>&1 &
    WATCHDOG_PID=$!
}

e2e_cleanup() {
    local pid
    for pid in $GAME_PID $XVFB_PID $WATCHDOG_PID; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    return 0
}

fail() {
    echo "FAIL: $*" >&2
    [ -n "$SHOT" ] && echo "      screenshot: $(pwd)/$SHOT" >&2
    [ -f "$OUT/game.out" ] && [ -s "$OUT/game.out" ] && sed 's/^/      game: /' "$OUT/game.out" >&2
    exit 1
}

# A private X server per test: the keyboard state that xdotool sets is server-wide, so games
# running side by side must not share one. The screen is the window's size, so the full-screen
# mode is 768 x 576 too and the shots keep one geometry.
start_display() {
    local fifo="$OUT/displayfd"
    rm -f "$fifo"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 768x576x24 -nolisten tcp -ac -noreset 3>"$fifo" 2>"$OUT/xvfb.log" &
    XVFB_PID=$!
    echo "$XVFB_PID" >>"$OUT/pids"
    local number
    if ! read -r -t 10 number <"$fifo"; then
        rm -f "$fifo"
        fail "the virtual X server did not start (see $OUT/xvfb.log)"
    fi
    rm -f "$fifo"
    export DISPLAY=":$number"
}

# Finds the game window (again after the window mode changed) and keeps it at the screen's corner.
find_window() {
    local id
    id=$(timeout "$E2E_TIMEOUT" xdotool search --sync --onlyvisible --name '^Valdrune$' 2>/dev/null | tail -1)
    [ -n "$id" ] || fail "no window titled Valdrune appeared within ${E2E_TIMEOUT}s"
    WID=$id
    xdotool windowmove "$WID" 0 0 2>/dev/null
    xdotool windowfocus "$WID" 2>/dev/null
    return 0
}

# Starts the game with the given arguments (none: as a player starts it).
launch() {
    ./valdrune "$@" >"$OUT/game.out" 2>&1 &
    GAME_PID=$!
    echo "$GAME_PID" >>"$OUT/pids"
    find_window
}

# One press, held long enough for the game's polling at 80 steps per second to see it.
press() {
    xdotool keydown "$1"
    sleep 0.1
    xdotool keyup "$1"
}

# Captures the window into $OUT/NAME.png and makes it the current shot. The window is looked up
# each time: switching the window mode replaces it.
shoot() {
    SHOT="$OUT/$1.png"
    local id
    id=$(xdotool search --onlyvisible --name '^Valdrune$' 2>/dev/null | tail -1)
    if [ -z "$id" ]; then
        find_window
    elif [ "$id" != "$WID" ]; then
        WID=$id
        xdotool windowmove "$WID" 0 0 2>/dev/null
    fi
    timeout 5 import -window "$WID" "png:$SHOT" 2>/dev/null
}

# Takes shots named NAME until CHECK ARGS... (a shell function reading $SHOT) succeeds or SECONDS
# have passed; returns whether it succeeded.
try_for() {
    local seconds=$1 name=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    while :; do
        if shoot "$name" && "$@"; then
            return 0
        fi
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

# As try_for with the common timeout, failing with WHAT when it runs out.
wait_for() {
    local name=$1 what=$2
    shift 2
    try_for "$E2E_TIMEOUT" "$name" "$@" || fail "$what not seen within ${E2E_TIMEOUT}s ($(probe_said))"
}

# Presses KEY until the shot shows CHECK ARGS...: a press is pressed again only when nothing came
# of it for a few seconds (a frame stalled by a loaded machine can miss a short press).
press_until() {
    local key=$1 name=$2 what=$3
    shift 3
    local attempt
    for attempt in 1 2 3; do
        press "$key"
        try_for 4 "$name" "$@" && return 0
    done
    fail "$what not seen after pressing $key three times ($(probe_said))"
}

# The probe's last words, for failure messages.
PROBE_SAID=
probe() {
    local status=0
    PROBE_SAID=$("$PROBE" "$@" 2>&1) || status=$?
    PROBE_SAID=$(echo "$PROBE_SAID" | tr '\n' ' ')
    return "$status"
}
probe_said() { echo "probe: $PROBE_SAID"; }
# The value after KEY in the probe's last output.
said() { echo "$PROBE_SAID" | awk -v key="$1" '{ for (i = 1; i < NF; ++i) if ($i == key) { print $(i + 1); exit } }'; }

# At least FRACTION of the picture's pixels show in the current shot.
shows_picture() {
    probe picture "$SHOT" "$ART/$1" || return 1
    awk -v m="$(said match)" -v f="$2" 'BEGIN { exit !(m >= f) }'
}

# Waits up to SECONDS for the game process to end; on its end sets EXIT_STATUS and succeeds.
exited_within() {
    local deadline=$((SECONDS + $1))
    while kill -0 "$GAME_PID" 2>/dev/null; do
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
    EXIT_STATUS=0
    wait "$GAME_PID" || EXIT_STATUS=$?
    GAME_PID=
}
