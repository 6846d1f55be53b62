#!/usr/bin/env bash
# play.sh as a newcomer sees it, on a copy of the scripts with stand-ins for the package tools,
# the build and the game: with and without a display it says where the build is and what else
# there is, and headless that the game runs on a virtual screen with no window, and how to stop
# it, before starting it there; a failed build shows its end and names the log.
#     play-says.sh SOURCE
set -euo pipefail
source=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
mkdir -p "$work/tree/scripts" "$work/bin"
cp "$source/play.sh" "$work/tree/"
cp "$source"/scripts/{deps,configure}.sh "$work/tree/scripts/"
# Everything installed; a cmake that makes a build folder with a game that says it ran, or
# fails when asked to; an xvfb-run that says how it was called.
printf '#!/bin/sh\necho "install ok installed"\n' >"$work/bin/dpkg-query"
cat >"$work/bin/cmake" <<STUB
#!/bin/sh
if [ "\$1" = --build ]; then
    i=0; while [ \$i -lt 50 ]; do echo "[ \$i%] Building CXX object"; i=\$((i + 1)); done
    if [ -e "$work/fail" ]; then echo "main.cpp:1:1: error: no"; exit 2; fi
    exit 0
fi
mkdir -p "$work/tree/build"
printf '#!/bin/sh\\necho "the game ran"\\n' >"$work/tree/build/valdrune"
chmod +x "$work/tree/build/valdrune"
STUB
printf '#!/bin/sh\necho "xvfb-run $*"\n' >"$work/bin/xvfb-run"
chmod +x "$work/bin/"*
run() { env "$@" PATH="$work/bin:$PATH" "$BASH" "$work/tree/play.sh" </dev/null 2>&1; }

headless=$(run -u DISPLAY) || fail "headless play.sh failed: $headless"
for said in "Built in $work/tree/build" "./test.sh runs every test" "Making your own dungeon" \
            "virtual screen, with no window to see" "Ctrl+C" "xvfb-run -a ./valdrune"; do
    grep -qF "$said" <<<"$headless" || fail "headless, it does not say \"$said\": $headless"
done
! grep -q "Building CXX" <<<"$headless" || fail "the compiler's progress is shown: $headless"
[ "$(tail -n 1 <<<"$headless")" = "xvfb-run -a ./valdrune" ] || fail "it says something after starting the game"

windowed=$(run DISPLAY=:99) || fail "play.sh with a display failed: $windowed"
grep -qF "Built in $work/tree/build" <<<"$windowed" || fail "with a display, no build folder: $windowed"
[ "$(tail -n 1 <<<"$windowed")" = "the game ran" ] || fail "the game was not started: $windowed"
! grep -q "virtual screen" <<<"$windowed" || fail "with a display, it speaks of a virtual screen"

touch "$work/fail"
status=0
failed=$(run -u DISPLAY) || status=$?
[ "$status" -eq 1 ] || fail "a failed build ends with status $status: $failed"
grep -qF "main.cpp:1:1: error: no" <<<"$failed" || fail "the build's error is not shown: $failed"
grep -qF "build/build.log" <<<"$failed" || fail "the build log is not named: $failed"
! grep -q "xvfb-run" <<<"$failed" || fail "the game was started after a failed build"
echo "play.sh says where the build is, what else there is, and how a headless game runs"
