#!/usr/bin/env bash
# Prints the llvm-symbolizer the sanitizers should use (ASAN_SYMBOLIZER_PATH), so that their
# reports name functions and lines instead of raw addresses; fails when there is none.
set -euo pipefail
for candidate in "${ASAN_SYMBOLIZER_PATH:-}" "$(command -v llvm-symbolizer || true)" \
                 /usr/lib/llvm-14/bin/llvm-symbolizer; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then
        echo "$candidate"
        exit 0
    fi
done
echo "llvm-symbolizer is missing (scripts/deps.sh test installs it, package llvm-14)" >&2
exit 1
