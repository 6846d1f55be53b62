#!/usr/bin/env bash
# Installs the Debian packages the build (and, with "test", the test suite) needs, when missing.
set -euo pipefail

packages=(cmake make g++ pkg-config libsfml-dev libjsoncpp-dev zlib1g-dev)
if [ "${1:-}" = test ]; then
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick
               libx11-dev clang libclang-rt-14-dev valgrind appstream desktop-file-utils dpkg-dev file)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
