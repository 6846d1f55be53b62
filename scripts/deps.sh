#!/usr/bin/env bash
# Installs the Debian packages the build (and, with "test", the test suite) needs, when missing.
#     scripts/deps.sh [test|headless]
# Only missing packages are installed, and nothing installed is upgraded unless a new package
# needs it at a newer version (apt says which first). It names what it will install before doing
# so and, on a terminal, asks; unattended (no terminal, as in CI) it goes ahead. apt's output
# goes to a log shown only when something fails, or whole with VALDRUNE_VERBOSE=1.
# Without root or sudo it says what to install and stops with status 1.
set -euo pipefail

# "headless" adds the virtual screen the game runs in where there is no display.
packages=(cmake make g++ pkg-config libsfml-dev libjsoncpp-dev zlib1g-dev libpng-dev libx11-dev)
if [ "${1:-}" = headless ]; then
    packages+=(xvfb xauth)
fi
if [ "${1:-}" = test ]; then
    # llvm-14 holds llvm-symbolizer, which names the functions in sanitizer and fuzzer reports;
    # lintian and man-db check the package and its manual pages; libebur128 meters the sounds'
    # loudness in the art tests and the mix benchmark; python3-jsonschema validates dungeons
    # against the checker's schema.
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick
               clang libclang-rt-14-dev llvm-14 appstream desktop-file-utils dpkg-dev file
               lintian man-db clang-format libebur128-dev python3-jsonschema)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

install=(apt-get install --no-install-recommends --no-upgrade)
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        {
            echo "Missing packages: ${missing[*]}"
            echo "Installing them needs root, and sudo is not available. As root, run:"
            echo "    apt-get update && ${install[*]} ${missing[*]}"
            echo "or ask the machine's administrator to; then run this script again."
        } >&2
        exit 1
    fi
    sudo=(sudo)
fi

log=$(mktemp "${TMPDIR:-/tmp}/valdrune-deps.XXXXXX")
# Runs apt quietly into the log; on a failure shows the log's end and keeps it.
apt() {
    if [ "${VALDRUNE_VERBOSE:-}" = 1 ]; then
        if "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "$@" 2>&1 | tee -a "$log"; then
            return 0
        fi
    elif "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "$@" >>"$log" 2>&1; then
        return 0
    fi
    echo "apt-get failed; the last lines of its output (all of it in $log):" >&2
    tail -n 20 "$log" >&2
    exit 1
}

echo "Missing packages: ${missing[*]}"
echo "Reading the package lists (apt-get update)..."
apt apt-get update
# A dry run says which installed packages a new one needs at a newer version (libc6 for
# libc6-dev, for instance): those are the only upgrades, and they are named before they happen.
apt apt-get --simulate "${install[@]:1}" "${missing[@]}"
upgrades=$(sed -n 's/^Inst \([^ ]*\) \[.*/\1/p' "$log" | tr '\n' ' ')
upgrades=${upgrades% }
if [ -n "$upgrades" ]; then
    echo "The new packages need newer versions of installed ones, which will be upgraded: $upgrades"
fi
if [ -t 0 ] && [ -t 1 ]; then
    read -r -p "Install them with ${sudo[*]:+sudo }apt-get now? [Y/n] " answer || answer=n
    case $answer in
    "" | [yY]*) ;;
    *)
        echo "Nothing installed. To do it yourself: ${sudo[*]:+sudo }${install[*]} ${missing[*]}"
        rm -f -- "$log"
        exit 1 ;;
    esac
fi
echo "Installing ${#missing[@]} packages..."
apt "${install[@]}" -y "${missing[@]}"
rm -f -- "$log"
echo "Installed: ${missing[*]}"
