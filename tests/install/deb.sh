#!/usr/bin/env bash
# Makes the .deb of the finished build in OUT, afresh.
#     deb.sh BUILD OUT
set -euo pipefail
build=$1 out=$2
rm -rf -- "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out"
