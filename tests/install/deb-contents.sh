#!/usr/bin/env bash
# Checks the .deb: the files a player needs, installed under /usr, and the package fields, with
# dependencies found from the libraries the binaries link.
#     deb-contents.sh OUT
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
debs=("$1"/valdrune_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one valdrune_*.deb in $1"
deb=${debs[0]}

listing=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in usr/bin/valdrune usr/bin/valdrune-pack usr/bin/valdrune-check \
            usr/libexec/valdrune/valdrune usr/share/valdrune/data.pak \
            usr/share/applications/valdrune.desktop \
            usr/share/metainfo/org.valdrune.Valdrune.metainfo.xml \
            usr/share/icons/hicolor/{32x32,64x64,128x128,256x256}/apps/valdrune.png; do
    grep -qxF "./$path" <<<"$listing" || fail "$path is not in the package"
done

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = valdrune ] || fail "package name is $(field Package)"
[ "$(field Section)" = games ] || fail "section is $(field Section)"
grep -q 'libsfml-graphics' <<<"$(field Depends)" || fail "Depends lacks SFML: $(field Depends)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
echo "package ok: $(basename "$deb")"
