#!/usr/bin/env bash
# Installs the Debian packages the build (and, with "test", the test suite) needs, when missing.
#     scripts/deps.sh [test|headless]
# Without root or sudo it says what to install and stops with status 1.
set -euo pipefail

# "headless" adds the virtual screen the game runs in where there is no display.
packages=(cmake make g++ pkg-config libsfml-dev libjsoncpp-dev zlib1g-dev libx11-dev)
if [ "${1:-}" = headless ]; then
    packages+=(xvfb xauth)
fi
if [ "${1:-}" = test ]; then
    # llvm-14 holds llvm-symbolizer, which names the functions in sanitizer and fuzzer reports;
    # lintian and man-db check the package and its manual pages; python3-jsonschema validates
    # dungeons against the checker's schema.
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick
               clang libclang-rt-14-dev llvm-14 appstream desktop-file-utils dpkg-dev file
               lintian man-db clang-format python3-jsonschema)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        {
            echo "Missing packages: ${missing[*]}"
            echo "Installing them needs root, and sudo is not available. As root, run:"
            echo "    apt-get update && apt-get install --no-install-recommends ${missing[*]}"
            echo "or ask the machine's administrator to; then run this script again."
        } >&2
        exit 1
    fi
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
