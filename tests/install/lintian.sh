#!/usr/bin/env bash
# Runs lintian over the .deb as a distribution would: no error and no warning may remain (an
# override in the package, each with its reason, is how a warning would be accepted).
#     lintian.sh OUT
set -euo pipefail
debs=("$1"/valdrune_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one valdrune_*.deb in $1" >&2; exit 1; }
# lintian leaves a cache file in the temporary folder; give it one of its own.
scratch=$(mktemp -d)
trap 'rm -rf -- "$scratch"' EXIT
# Informational tags are shown too, but only errors and warnings fail.
TMPDIR=$scratch lintian --fail-on error,warning --tag-display-limit 0 --info --display-info "${debs[0]}"
echo "lintian: no errors, no warnings"
