#!/usr/bin/env bash
# Checks the .deb: the files a player needs, installed under /usr (the programs in /usr/games),
# the manual pages and the copyright file, and the package fields, with dependencies found from the
# libraries the binaries link.
#     deb-contents.sh OUT
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
debs=("$1"/valdrune_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one valdrune_*.deb in $1"
deb=${debs[0]}

listing=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in usr/games/valdrune usr/games/valdrune-pack usr/games/valdrune-check \
            usr/libexec/valdrune/valdrune usr/lib/$(gcc -print-multiarch)/valdrune/valdrune-sound.so \
            usr/share/valdrune/data.pak \
            usr/share/applications/valdrune.desktop \
            usr/share/metainfo/org.valdrune.valdrune.metainfo.xml \
            usr/share/man/man6/{valdrune,valdrune-check,valdrune-pack}.6.gz \
            usr/share/man/man5/valdrune-dungeon.5.gz \
            usr/share/doc/valdrune/{copyright,changelog.gz,examples/dungeon.json,examples/valdrune.conf} \
            usr/share/icons/hicolor/{32x32,64x64,128x128,256x256}/apps/valdrune.png; do
    grep -qxF "./$path" <<<"$listing" || fail "$path is not in the package"
done

# The copyright file is machine-readable: the format's header, then the licence of every file.
copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/valdrune/copyright)
head -n1 <<<"$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file does not start with the machine-readable format's header"
grep -qx 'Files: \*' <<<"$copyright" && grep -qx 'License: Expat' <<<"$copyright" ||
    fail "the copyright file does not put every file under the MIT (Expat) licence"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = valdrune ] || fail "package name is $(field Package)"
[ "$(field Section)" = games ] || fail "section is $(field Section)"
grep -q 'libsfml-graphics' <<<"$(field Depends)" || fail "Depends lacks SFML: $(field Depends)"
# The audio library is the sound module's alone, and the package still needs it.
grep -q 'libsfml-audio' <<<"$(field Depends)" || fail "Depends lacks SFML's audio: $(field Depends)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
echo "package ok: $(basename "$deb")"
