#!/usr/bin/env bash
# Runs the desktop entry and AppStream validators over the installed files. Any remark at all
# counts as a failure: desktop-file-validate exits 0 on mere warnings, and appstreamcli on
# pedantic and informational issues.
#     validate.sh STAGED_PREFIX VERSION
set -euo pipefail
top=$1 version=$2
remarks=$(desktop-file-validate "$top/share/applications/valdrune.desktop" 2>&1) || true
if [ -n "$remarks" ]; then
    echo "$remarks" >&2
    exit 1
fi
metainfo=$top/share/metainfo/org.valdrune.valdrune.metainfo.xml
status=0
report=$(appstreamcli validate --no-net --pedantic --explain "$metainfo" 2>&1) || status=$?
echo "$report"
[ "$status" -eq 0 ] || exit 1
if grep -qE '^[EWIP]: ' <<<"$report"; then
    echo "FAIL: appstreamcli --pedantic has remarks on the metainfo" >&2
    exit 1
fi

# What software centres and distributions read, which the validator does not insist on.
for wanted in '<metadata_license>CC0-1.0</metadata_license>' '<project_license>MIT</project_license>' \
              '<launchable type="desktop-id">valdrune.desktop</launchable>' \
              '<content_rating type="oars-1.1">' \
              '<content_attribute id="violence-fantasy">mild</content_attribute>' \
              "<release version=\"$version\""; do
    grep -qF -- "$wanted" "$metainfo" || { echo "FAIL: the metainfo lacks $wanted" >&2; exit 1; }
done
echo "metainfo ok"
