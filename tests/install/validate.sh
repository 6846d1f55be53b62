#!/usr/bin/env bash
# Runs the desktop entry and AppStream validators over the installed files.
#     validate.sh STAGED_PREFIX
set -euo pipefail
top=$1
# desktop-file-validate exits 0 on mere warnings; any remark at all counts as a failure here.
remarks=$(desktop-file-validate "$top/share/applications/valdrune.desktop" 2>&1) || true
if [ -n "$remarks" ]; then
    echo "$remarks" >&2
    exit 1
fi
appstreamcli validate --no-net --explain "$top/share/metainfo/org.valdrune.Valdrune.metainfo.xml"
