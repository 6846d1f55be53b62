#!/usr/bin/env bash
# Builds a source that reaches into play twice: against the game library, where it must link,
# and against the libraries the checker links, where the linker must refuse it.
#     links-within.sh BUILD_DIR
set -euo pipefail
build=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f -- "$log"' EXIT
cmake --build "$build" --target valdrune_layer_probe_game >"$log" 2>&1 ||
    { cat "$log" >&2; fail "the probe does not build even against the game library"; }
if cmake --build "$build" --target valdrune_layer_probe_checker >"$log" 2>&1; then
    fail "a checker that calls into play links: the checker's libraries reach the game"
fi
grep -Eq 'undefined (reference to|symbol).*formatNumber' "$log" ||
    { cat "$log" >&2; fail "the probe failed for another reason than the missing play code"; }
echo "a checker that calls into play does not link"
