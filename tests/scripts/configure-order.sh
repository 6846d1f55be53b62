#!/usr/bin/env bash
# The test command must never pass on a build folder that play.sh configured without the tests.
# Configures scratch folders the way the scripts do and compares what CTest would run:
#   - after "play", a test command finds no tests and fails (--no-tests=error);
#   - "play", "sanitize", then "test" lists the same tests as a fresh "test", the whole suite,
#     with the sanitizers off again.
#     configure-order.sh SOURCE SCRATCH
set -euo pipefail
source=$1 scratch=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf -- "$scratch"
trap 'rm -rf -- "$scratch"' EXIT
configure() { "$source/scripts/configure.sh" "$1" "$2"; }
listed() { ctest --test-dir "$1" -N | grep -E '^ *Test +#' | sed 's/^ *Test *#[0-9]*: //'; }

configure test "$scratch/fresh"
configure play "$scratch/reused"
if ctest --test-dir "$scratch/reused" --no-tests=error >"$scratch/empty.log" 2>&1; then
    cat "$scratch/empty.log" >&2
    fail "a test command on a folder configured for play passed without running a test"
fi
configure sanitize "$scratch/reused"
grep -qx "VALDRUNE_SANITIZE:BOOL=ON" "$scratch/reused/CMakeCache.txt" || fail "sanitize does not turn the sanitizers on"
configure test "$scratch/reused"

fresh=$(listed "$scratch/fresh")
reused=$(listed "$scratch/reused")
[ -n "$fresh" ] || fail "a fresh test configuration lists no tests"
[ "$fresh" = "$reused" ] ||
    fail "after play, sanitize then test, the tests differ from a fresh configuration: $(diff <(echo "$fresh") <(echo "$reused"))"
for option in VALDRUNE_TESTS VALDRUNE_BENCH; do
    grep -qx "$option:BOOL=ON" "$scratch/reused/CMakeCache.txt" || fail "$option is not on after play then test"
done
grep -qx "VALDRUNE_SANITIZE:BOOL=OFF" "$scratch/reused/CMakeCache.txt" ||
    fail "the sanitizers stay on after sanitize then test"
echo "play, sanitize then test configures the same $(wc -l <<<"$fresh") script tests as a fresh test configuration"
