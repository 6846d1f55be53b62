#!/usr/bin/env bash
# The suite's own temporary folder (every test's TMPDIR): emptied before the first test, and
# required to be empty again after the last, so a test that leaves a file behind fails the run.
#     suite-tmp.sh start|finish DIR
set -euo pipefail
step=$1 dir=$2
case $step in
start)
    rm -rf -- "$dir"
    mkdir -p -- "$dir" ;;
finish)
    left=$(cd "$dir" && find . -mindepth 1 -maxdepth 2 | sort)
    if [ -n "$left" ]; then
        echo "FAIL: the tests left these in the temporary folder $dir:" >&2
        head -n 40 <<<"$left" >&2
        if grep -q '^\./pulse-' <<<"$left"; then
            echo "(a pulse-... folder is the PulseAudio client's runtime folder: a test opened a" \
                "sound device without ALSOFT_DRIVERS=null)" >&2
        fi
        exit 1
    fi
    echo "the temporary folder is empty again" ;;
esac
