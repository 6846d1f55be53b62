#!/usr/bin/env bash
# scripts/deps.sh as root, unattended as in CI, against stand-ins for dpkg-query and apt-get: it
# reads the package lists first, installs only what is missing without upgrading what is there,
# names the upgrades a new package forces, keeps apt's chatter out of sight unless it fails, and
# does nothing at all when nothing is missing.
#     deps-as-root.sh SOURCE
set -euo pipefail
source=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
bin=$(mktemp -d)
trap 'rm -rf -- "$bin"' EXIT
for tool in grep sed tr tail mktemp tee rm env cat; do
    ln -s "$(command -v "$tool")" "$bin/$tool"
done
printf '#!/bin/sh\necho 0\n' >"$bin/id"
# Installed: everything but the packages in $bin/missing.
cat >"$bin/dpkg-query" <<STUB
#!/bin/sh
grep -qx "\$3" "$bin/missing" && exit 1
echo 'install ok installed'
STUB
# Records each call; talks as much as the real one; fails the install when asked to.
cat >"$bin/apt-get" <<STUB
#!/bin/sh
echo "\$*" >>"$bin/calls"
i=0
while [ \$i -lt 40 ]; do echo "Unpacking something (\$i) ..."; i=\$((i + 1)); done
case "\$1" in
--simulate)
    echo "Inst libc6 [2.36-9] (2.36-9+deb12u9 Debian:12.9/stable [amd64])"
    echo "Inst cmake (3.25.1-1 Debian:12.9/stable [amd64])" ;;
install)
    if [ -e "$bin/fail" ]; then echo "E: Unable to locate package cmake"; exit 100; fi ;;
esac
STUB
chmod +x "$bin/id" "$bin/dpkg-query" "$bin/apt-get"
run() { PATH=$bin TMPDIR=$bin "$BASH" "$source/scripts/deps.sh" "$@" </dev/null 2>&1; }

# Two packages missing.
printf 'cmake\nlibsfml-dev\n' >"$bin/missing"
output=$(run) || fail "exit status $?; said: $output"
expected="update
--simulate install --no-install-recommends --no-upgrade cmake libsfml-dev
install --no-install-recommends --no-upgrade -y cmake libsfml-dev"
[ "$(cat "$bin/calls")" = "$expected" ] || fail "apt-get was called as: $(cat "$bin/calls")"
grep -q '^Missing packages: cmake libsfml-dev$' <<<"$output" || fail "names no packages: $output"
grep -q 'will be upgraded: libc6$' <<<"$output" || fail "does not name the upgrade: $output"
! grep -q Unpacking <<<"$output" || fail "apt's output is shown: $output"
[ "$(wc -l <<<"$output")" -le 6 ] || fail "more than 6 lines: $output"
[ -z "$(ls "$bin" | grep valdrune-deps || true)" ] || fail "the log of a good run is left behind"

# The install fails: its reason is shown and the log kept.
rm "$bin/calls"
touch "$bin/fail"
status=0
output=$(run) || status=$?
[ "$status" -eq 1 ] || fail "a failed install ends with status $status; said: $output"
grep -q 'E: Unable to locate package cmake' <<<"$output" || fail "the reason is not shown: $output"
grep -q "all of it in $bin/valdrune-deps" <<<"$output" || fail "the log is not named: $output"

# Nothing missing: no apt-get, no output.
rm "$bin/calls"
: >"$bin/missing"
output=$(run) || fail "exit status $? with nothing missing"
[ -z "$output" ] || fail "says something with nothing missing: $output"
[ ! -e "$bin/calls" ] || fail "apt-get was called with nothing missing"
echo "deps.sh as root: installs only what is missing, quietly, naming the upgrades"
