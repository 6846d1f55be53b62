#!/usr/bin/env bash
# The installed launcher passes the options on, with the files they name taken from where the
# user is, though the game runs inside its data folder.
#     options.sh STAGED_PREFIX
set -euo pipefail
top=$(cd -- "$1" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/valdrune options.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
mkdir "$work/designer"
cd "$work/designer"
export ALSOFT_DRIVERS=null

version=$("$top/games/valdrune" --version) || fail "--version ended with status $?"
[[ $version == "valdrune "* ]] || fail "--version printed \"$version\""

# A refused dungeon ends before any window; its reason names the file the user meant.
echo '{"rooms": []}' >"my dungeon.json"
status=0
"$top/games/valdrune" --dungeon "my dungeon.json" >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "a refused dungeon ended with status $status"
[ "$(cat "$work/out")" = "Failed to initialize the game" ] || fail "stdout: $(cat "$work/out")"
grep -qE "^$work/designer/my dungeon.json:[0-9]+:[0-9]+: " "$work/err" ||
    fail "the reason does not name the user's file: $(cat "$work/err")"

# A settings file named from where the user is, read by --options with no display needed.
echo 'volume = 40' >"my settings.conf"
listing=$(env -u DISPLAY "$top/games/valdrune" --config "my settings.conf" --options) ||
    fail "--options ended with status $?"
grep -qxF "  volume = 40    (default 100; 0..100; from $work/designer/my settings.conf:1)" \
    <<<"$listing" || fail "--config was not read from where the user is: $listing"
echo "PASS"
