#!/usr/bin/env bash
# scripts/deps.sh for a user who is neither root nor has sudo: it must name the missing packages
# and the command that installs them, install nothing, and stop with status 1.
#     deps-without-root.sh SOURCE
set -euo pipefail
source=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
bin=$(mktemp -d)
trap 'rm -rf -- "$bin"' EXIT

# A PATH of stand-ins: an ordinary user, nothing installed, no sudo, and an apt-get that tells.
printf '#!/bin/sh\necho 1000\n' >"$bin/id"
printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query"
printf '#!/bin/sh\necho ran >"%s/apt-get-ran"\n' "$bin" >"$bin/apt-get"
ln -s "$(command -v grep)" "$bin/grep"
chmod +x "$bin/id" "$bin/dpkg-query" "$bin/apt-get"

status=0
output=$(PATH=$bin "$BASH" "$source/scripts/deps.sh" test 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "exit status $status, expected 1; said: $output"
[ ! -e "$bin/apt-get-ran" ] || fail "apt-get was run"
for package in libsfml-dev libgtest-dev lintian; do
    grep -q "Missing packages:.* $package" <<<"$output" || fail "$package is not named; said: $output"
done
grep -q 'apt-get install .*libsfml-dev' <<<"$output" || fail "no install command given; said: $output"
echo "deps.sh without root or sudo: names the packages and the command, exit 1"
