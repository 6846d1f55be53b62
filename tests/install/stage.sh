#!/usr/bin/env bash
# Installs the finished build into ROOT with DESTDIR, under PREFIX, afresh.
#     stage.sh BUILD ROOT PREFIX
set -euo pipefail
build=$1 root=$2 prefix=$3
rm -rf -- "$root"
DESTDIR=$root cmake --install "$build" --prefix "$prefix"
